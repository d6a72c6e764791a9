// Start-up: the window icon.

#include "ui/WindowIcon.h"

#include <QtTest>

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void windowIconIsTheIconFile();
};

// The windows show the icon from the pixels that the build writes: exactly the file's.
void TestStartUp::windowIconIsTheIconFile()
{
    const QImage file(QStringLiteral(DORVEL_ASSETS "/MAINICON.ico"));
    QVERIFY(!file.isNull());
    const QIcon icon = windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(WindowIconSize, WindowIconSize)});
    const QImage shown = icon.pixmap(WindowIconSize).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
