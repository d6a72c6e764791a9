// Start-up: the window icon, and the new-game dialog, made right after the main window's
// first frame and in any case before anything the user does reaches the main window.

#include "ui/FirstFrame.h"
#include "ui/StartUp.h"
#include "ui/WindowIcon.h"
#include "ui/controls/FlatButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

namespace {

// A window that counts its paints.
class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A window painted all in one colour.
class Filled : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// Calls `seen` for every left press that reaches the watched widget itself.
class PressWatcher : public QObject {
public:
    PressWatcher(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            seen_();
        return false;
    }

private:
    std::function<void()> seen_;
};

QPoint centreInWindow(const QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void windowIconIsTheIconFile();
    void workFollowsTheFirstFrameOnce();
    void inputBeforeTheFirstExposeWaitsForTheWork();
    void firstFrameIsOnTheScreenWhenTheWorkRuns();
    void dialogBeforeTheFirstPress_data();
    void dialogBeforeTheFirstPress();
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

void TestStartUp::workFollowsTheFirstFrameOnce()
{
    Painted window;
    window.resize(100, 80);
    window.show();
    int runs = 0;
    int paintsBefore = -1;
    afterFirstFrame(window, [&] {
        ++runs;
        paintsBefore = window.paints;
    });
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(runs, 1);
    QVERIFY(paintsBefore >= 1);

    // Later frames and input run nothing more.
    window.repaint();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(runs, 1);
}

void TestStartUp::inputBeforeTheFirstExposeWaitsForTheWork()
{
    Painted window;
    window.resize(100, 80);
    window.show();
    int runs = 0;
    afterFirstFrame(window, [&] { ++runs; });
    int runsAtPress = -1;
    PressWatcher watcher(&window, [&] { runsAtPress = runs; });

    // Straight to the native window, ahead of the expose that showing it queued.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &press);
    QCOMPARE(runsAtPress, 1);

    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(runs, 1);
}

// afterFirstFrame hands the window its first expose from inside an event filter and
// counts on Qt painting the frame and flushing it to the window system right there.
// Should a Qt update defer that painting or flushing, the work would run before the
// frame reached the screen, and this test fails.
void TestStartUp::firstFrameIsOnTheScreenWhenTheWorkRuns()
{
    Filled window;
    window.resize(100, 80);
    window.show();
    QImage shownAtWork;
    afterFirstFrame(window, [&] {
        // The offscreen screen grabs a window from what its backing store last flushed.
        shownAtWork = window.screen()->grabWindow(window.winId()).toImage();
    });
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(!shownAtWork.isNull(), "nothing of the window had reached the screen");
    QCOMPARE(shownAtWork.pixelColor(50, 40), QColor(Qt::red));
}

void TestStartUp::dialogBeforeTheFirstPress_data()
{
    QTest::addColumn<bool>("exposedFirst");
    QTest::newRow("press after the first frame") << true;
    QTest::newRow("press as soon as the window is shown") << false;
}

void TestStartUp::dialogBeforeTheFirstPress()
{
    QFETCH(bool, exposedFirst);
    StartUp windows;
    // A press on "Rozpocznij nową" opens the dialog on its release: it must be there.
    bool dialogAtPress = false;
    PressWatcher watcher(windows.Forma.SbNowa,
                         [&] { dialogAtPress = windows.FNowa.has_value(); });
    if (exposedFirst) {
        QVERIFY(QTest::qWaitForWindowExposed(&windows.Forma));
        QVERIFY(windows.FNowa.has_value());
    }
    QTest::mousePress(windows.Forma.windowHandle(), Qt::LeftButton, {},
                      centreInWindow(windows.Forma.SbNowa));
    QVERIFY(dialogAtPress);

    // The one dialog, hidden, with the values it is made with.
    TFNowa& dialog = *windows.FNowa;
    QCOMPARE(windows.Forma.FNowa, &dialog);
    QCOMPARE(dialog.parentWidget(), &windows.Forma);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.SpinEdit1->value(), 15);
    QCOMPARE(dialog.Edit1->text(), QString("Gracz 1"));
    // Nothing of the computer exists yet: it is made for the first game it plays.
    QVERIFY(!windows.Forma.Mysliciel);
    QTest::mouseRelease(windows.Forma.windowHandle(), Qt::LeftButton, {},
                        QPoint(1, 1)); // off the button: opens nothing
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
