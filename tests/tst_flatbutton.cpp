// The flat speed button: its caption, its hover frame, and when it clicks.

#include "Pixels.h"
#include "ui/controls/FlatButton.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// What the button paints by itself, over transparency.
QImage painted(FlatButton& button)
{
    // The image starts fully transparent, so any pixel with nonzero alpha was painted by the
    // button itself. With no render flags, Qt draws neither the window background nor child
    // widgets.
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A frame counts as present when both the top-left and bottom-right corner pixels are
// non-transparent; the check relies on the caption not reaching either corner.
bool hasFrame(FlatButton& button)
{
    const QImage image = painted(button);
    return qAlpha(image.pixel(0, 0)) != 0 && qAlpha(image.pixel(button.width() - 1, button.height() - 1)) != 0;
}

// True when pixels::countOf finds at least one pixel of this colour anywhere in the image.
bool hasColour(const QImage& image, const QColor& colour)
{
    return pixels::countOf(image, image.rect(), colour) > 0;
}

void hover(FlatButton& button)
{
    // The enter event is sent straight to the button at (5, 5), so the button takes the pointer as
    // over it even without a real pointer or a shown window.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
}

} // namespace

class TestFlatButton : public QObject {
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void frameOnlyWhileHoveredAndEnabled();
    void hidingForgetsTheHover();
    void disabledCaptionIsGrey();
    void newCaptionPaintsAsANewButton();
};

void TestFlatButton::clicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    // The press is always at (10, 10). A release at (200, 10) is outside the 100 x 25 button but
    // still inside the 300 x 100 window.
    QTest::newRow("left, released on it") << Qt::LeftButton << QPoint(10, 10) << true << 1;
    QTest::newRow("left, released off it") << Qt::LeftButton << QPoint(200, 10) << true << 0;
    QTest::newRow("right") << Qt::RightButton << QPoint(10, 10) << true << 0;
    QTest::newRow("disabled") << Qt::LeftButton << QPoint(10, 10) << false << 0;
}

void TestFlatButton::clicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);

    // The button gets a parent window larger than itself, so an off-button release still lands on
    // a shown window.
    QWidget window;
    window.resize(300, 100);
    FlatButton flat("Rozpocznij", &window);
    flat.setGeometry(0, 0, 100, 25);
    flat.setEnabled(enabled);
    window.show();
    // Events sent through the window handle need the window to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&flat, &FlatButton::clicked);
    QTest::mousePress(window.windowHandle(), button, {}, QPoint(10, 10));
    QTest::mouseRelease(window.windowHandle(), button, {}, release);
    QCOMPARE(clicked.count(), clicks);
    // The button never takes keyboard focus, whichever row has run.
    QCOMPARE(flat.focusPolicy(), Qt::NoFocus);
}

void TestFlatButton::frameOnlyWhileHoveredAndEnabled()
{
    FlatButton flat("Zakończ grę", nullptr);
    flat.resize(105, 25);
    QVERIFY(!hasFrame(flat));
    hover(flat);
    QVERIFY(hasFrame(flat));
    flat.setEnabled(false);
    QVERIFY(!hasFrame(flat));
    flat.setEnabled(true);
    QVERIFY(hasFrame(flat));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&flat, &leave);
    QVERIFY(!hasFrame(flat));
}

void TestFlatButton::hidingForgetsTheHover()
{
    FlatButton flat("Rozpocznij", nullptr);
    flat.resize(73, 22);
    flat.show();
    hover(flat);
    QVERIFY(hasFrame(flat));
    // No Leave event is sent here; hiding and showing the button is enough to clear its hover.
    flat.hide();
    flat.show();
    QVERIFY(!hasFrame(flat));
}

void TestFlatButton::disabledCaptionIsGrey()
{
    FlatButton flat("Przerwij grę", nullptr);
    flat.resize(105, 25);
    // The enabled caption paints black; the disabled one paints no black but does paint both grey
    // (128) and white pixels.
    QVERIFY(hasColour(painted(flat), QColor(0, 0, 0)));
    flat.setEnabled(false);
    const QImage image = painted(flat);
    QVERIFY(!hasColour(image, QColor(0, 0, 0)));
    QVERIFY(hasColour(image, QColor(128, 128, 128)));
    QVERIFY(hasColour(image, QColor(255, 255, 255)));
}

void TestFlatButton::newCaptionPaintsAsANewButton()
{
    // A caption changed while the pointer is over it keeps the frame and shows the
    // new text exactly as a button made with it.
    FlatButton changed("człowiek", nullptr), fresh("komp. średni", nullptr);
    for (FlatButton* flat : {&changed, &fresh}) {
        // Both buttons get the same font, size and hover, so their pictures can be compared pixel
        // for pixel.
        flat->setFont(QFont("Sans", 11));
        flat->resize(72, 21);
        hover(*flat);
    }
    const QImage before = painted(changed);
    changed.setCaption("komp. średni");
    QCOMPARE(changed.caption(), QString("komp. średni"));
    QVERIFY(painted(changed) != before);
    // Matching a fresh button shows that no trace of the old caption stays behind.
    QCOMPARE(painted(changed), painted(fresh));
    QVERIFY(hasFrame(changed));
}

QTEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
