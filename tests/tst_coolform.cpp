// The shaped windows: their outlines, their backgrounds and what drags them.

#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Resources.h"
#include "ui/shaped/CoolForm.h"
#include "ui/shaped/X11Move.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/NewGameDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Presses `button` at `pos` in `window`, moves the mouse by `by` and releases; returns
// how far the window moved. The events enter through the window system, so Qt hands
// each to the control under the mouse, as it does a real press.
QPoint drag(QWidget* window, QPoint pos, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    // The window's position before the press, so that the returned difference is zero whenever
    // nothing moved the window.
    const QPoint start = window->pos();
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, button, {}, pos);
    QTest::mouseMove(handle, pos + by);
    // A window that followed the mouse has the pointer back where it was pressed; on
    // one that did not, the release lands off a pressed button and clicks nothing.
    QTest::mouseRelease(handle, button, {}, window->pos() == start ? pos + by : pos);
    // The result is the window's displacement alone: a press at (20, 200) dragged by (30, 20) on a
    // window that follows the mouse returns (30, 20), and one that stayed put returns (0, 0).
    return window->pos() - start;
}

// Builds an outline stream by putting `count` as four little-endian bytes in front of `rest`. For
// example, withCount(1000, 32 zero bytes) gives 36 bytes whose count claims far more than follows
// it.
QByteArray withCount(quint32 count, const QByteArray& rest)
{
    QByteArray stream(4, '\0');
    qToLittleEndian(count, stream.data());
    return stream + rest;
}

} // namespace

// Qt Test runs each slot once per row that its `_data` partner adds, and QFETCH reads that row's
// columns.
class TestCoolForm : public QObject {
    Q_OBJECT

private slots:
    void outlines_data();
    void outlines();
    void brokenOrEmptyOutlineLeavesARectangle_data();
    void brokenOrEmptyOutlineLeavesARectangle();
    void backgrounds();
    void coversTheWindowUnderEverything();
    void mainWindowDrags_data();
    void mainWindowDrags();
    void dialogDrags_data();
    void dialogDrags();
    void windowManagerIsMutter_data();
    void windowManagerIsMutter();
};

void TestCoolForm::outlines_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");

    // The main window's mask: the gap between the title tab and the button tab lies outside it.
    // Column 0 and the rounded corner at (2, 16) are outside too, while column 1 and the last
    // column, 563, are inside.
    QTest::newRow("main: between the tabs") << false << QPoint(300, 5) << false;
    QTest::newRow("main: title tab") << false << QPoint(150, 5) << true;
    QTest::newRow("main: button tab") << false << QPoint(500, 5) << true;
    QTest::newRow("main: column 0") << false << QPoint(0, 200) << false;
    QTest::newRow("main: body") << false << QPoint(1, 200) << true;
    QTest::newRow("main: rounded corner") << false << QPoint(2, 16) << false;
    QTest::newRow("main: last column") << false << QPoint(563, 200) << true;
    // The dialog's mask: a gap near its top edge, column 0 and the strip above the left panel lie
    // outside it, and both panels are inside.
    QTest::newRow("dialog: gap") << true << QPoint(261, 8) << false;
    QTest::newRow("dialog: left panel") << true << QPoint(100, 100) << true;
    QTest::newRow("dialog: right panel") << true << QPoint(320, 100) << true;
    QTest::newRow("dialog: column 0") << true << QPoint(0, 100) << false;
    QTest::newRow("dialog: above the left panel") << true << QPoint(100, 2) << false;
}

void TestCoolForm::outlines()
{
    QFETCH(bool, dialog);
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    // Both windows are built in every row, with the dialog parented to the main window, so each
    // row checks the outline as it is set up at construction.
    TForma forma;
    TFNowa fnowa(&forma);
    // The static_cast gives the two branches one pointer type, because TFNowa* and TForma* have no
    // common type in a conditional expression.
    QWidget* window = dialog ? static_cast<QWidget*>(&fnowa) : &forma;
    // The window's mask is the shaped outline; contains() tells whether the row's point is kept.
    QCOMPARE(window->mask().contains(point), inside);
    // Each shaped window also carries the frameless hint.
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
}

void TestCoolForm::brokenOrEmptyOutlineLeavesARectangle_data()
{
    QTest::addColumn<QByteArray>("stream");
    // Each row is an outline stream that cannot yield a shape: a count of zero, no bytes at all,
    // the real main-window outline cut after 100 bytes, and a count of 1000 followed by only 32
    // bytes.
    QTest::newRow("no region") << withCount(0, {});
    QTest::newRow("empty stream") << QByteArray();
    QTest::newRow("cut short") << resourceBytes(":/Forma.rgn").left(100);
    QTest::newRow("count past the end") << withCount(1000, QByteArray(32, '\0'));
}

void TestCoolForm::brokenOrEmptyOutlineLeavesARectangle()
{
    QFETCH(QByteArray, stream);
    TForma forma;
    // The mask is checked as set before the load, so an empty mask afterwards shows that LoadMask2
    // cleared it rather than that it was never set.
    QVERIFY(!forma.mask().isEmpty());
    // The stream is loaded through the CoolForm1 child, yet the check is on the parent window's
    // mask.
    forma.CoolForm1->LoadMask2(stream);
    QVERIFY(forma.mask().isEmpty());
}

void TestCoolForm::backgrounds()
{
    TForma forma;
    TFNowa fnowa(&forma);
    // Each background picture has the size of its window: 564 by 389 here, and 350 by 213 for the
    // dialog, which matches the dialog's fixed size.
    QCOMPARE(forma.Image1->picture().size(), QSize(564, 389));
    QCOMPARE(fnowa.Image1->picture().size(), QSize(350, 213));

    // The painted title tab is white at its left, the dialog's left edge deep blue.
    const QColor tab = forma.Image1->picture().pixelColor(60, 20);
    // A lightness above 230 is near white.
    QVERIFY(tab.lightness() > 230);
    const QColor deep = fnowa.Image1->picture().pixelColor(5, 200);
    // The blue channel must exceed the red one by more than 60.
    QVERIFY(deep.blue() > deep.red() + 60);
}

void TestCoolForm::coversTheWindowUnderEverything()
{
    TForma forma;
    TFNowa fnowa(&forma);
    // The same checks run for the main window and the dialog.
    for (QWidget* window : {static_cast<QWidget*>(&forma), static_cast<QWidget*>(&fnowa)}) {
        // findChild searches recursively by object name, and QVERIFY stops the row if no TCoolForm
        // with that name exists.
        auto* cool = window->findChild<TCoolForm*>("CoolForm1");
        QVERIFY(cool);
        // CoolForm1 spans the whole client area of its window.
        QCOMPARE(cool->geometry(), window->rect());
        const QObjectList children = window->children();
        // Only the background picture lies beneath it.
        QCOMPARE(children.indexOf(cool), 1);
        QCOMPARE(children.at(0)->objectName(), QString("Image1"));
        // With no system background and no autofill, CoolForm1 paints nothing of its own over
        // Image1, so the picture stays visible through it.
        QVERIFY(cool->testAttribute(Qt::WA_NoSystemBackground));
        QVERIFY(!cool->autoFillBackground());
    }
}

void TestCoolForm::mainWindowDrags_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("gameRunning");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");

    // Only the left button drags; the right and middle buttons leave the window where it is.
    QTest::newRow("bare background") << QPoint(20, 200) << false << Qt::LeftButton << true;
    QTest::newRow("bare background, right button") << QPoint(20, 200) << false << Qt::RightButton << false;
    QTest::newRow("bare background, middle button") << QPoint(20, 200) << false << Qt::MiddleButton << false;
    QTest::newRow("score panel") << QPoint(450, 100) << true << Qt::LeftButton << true;
    // A press on the board drags only while no game is running; during a game the same press is
    // taken by the board.
    QTest::newRow("board, no game") << QPoint(196, 204) << false << Qt::LeftButton << true;
    QTest::newRow("board, game running") << QPoint(196, 204) << true << Qt::LeftButton << false;
    // A disabled button lets the press through to the drag, whereas an enabled button and the web
    // link keep it.
    QTest::newRow("disabled button") << QPoint(460, 250) << false << Qt::LeftButton << true;
    QTest::newRow("enabled button") << QPoint(460, 348) << false << Qt::LeftButton << false;
    QTest::newRow("web link") << QPoint(150, 20) << false << Qt::LeftButton << false;
}

void TestCoolForm::mainWindowDrags()
{
    QFETCH(QPoint, press);
    QFETCH(bool, gameRunning);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);

    TForma forma;
    TFNowa fnowa(&forma);
    // The main window is given the local dialog through its FNowa member before it is shown.
    forma.FNowa = &fnowa;
    // A game is started only for the rows that need one, so GraTrwa can be compared with the row's
    // gameRunning value afterwards.
    if (gameRunning) {
        forma.UzgodnijPrzyciski(true);
        forma.NowaGra({"A", "B"}, 2, 15, 15);
    }
    forma.show();
    // Waiting for exposure makes sure windowHandle() exists and that the window is on screen
    // before drag() sends events through it.
    QVERIFY(QTest::qWaitForWindowExposed(&forma));

    // Offscreen there is no window system to move the window: it follows the mouse.
    const QPoint moved = drag(&forma, press, {30, 20}, button);
    QCOMPARE(moved, moves ? QPoint(30, 20) : QPoint());
    QCOMPARE(forma.Gra.GraTrwa, gameRunning); // the drag leaves the game alone
    if (gameRunning && press == QPoint(196, 204))
        QCOMPARE(int(forma.Gra.PlanszaZ({7, 7})), 1); // the press on the board was a move
}

void TestCoolForm::dialogDrags_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("startDisabled");
    QTest::addColumn<bool>("moves");

    // The press points fall on the dialog's controls as laid out in tst_dialog.cpp: (60, 144) is
    // on CheckBox3, and (100, 145) is on Edit3, which starts out disabled.
    QTest::newRow("bare background") << QPoint(20, 190) << false << true;
    QTest::newRow("right panel") << QPoint(320, 150) << false << true;
    QTest::newRow("label") << QPoint(60, 20) << false << false;
    // In this row Edit1 is cleared, which disables sOK, so the press falls through to the drag.
    QTest::newRow("disabled start button") << QPoint(300, 25) << true << true;
    QTest::newRow("enabled start button, released off it") << QPoint(300, 25) << false << false;
    QTest::newRow("disabled name edit") << QPoint(100, 145) << false << false;
    QTest::newRow("check box") << QPoint(60, 144) << false << false;
}

void TestCoolForm::dialogDrags()
{
    QFETCH(QPoint, press);
    QFETCH(bool, startDisabled);
    QFETCH(bool, moves);

    TFNowa fnowa;
    // Clearing Edit1 disables sOK, as the next check confirms for the row.
    if (startDisabled)
        fnowa.Edit1->clear();
    QCOMPARE(fnowa.sOK->isEnabled(), !startDisabled);
    // open() shows the dialog modally without blocking, so the drag can be sent right away.
    fnowa.open();
    QVERIFY(QTest::qWaitForWindowExposed(&fnowa));
    const QPoint moved = drag(&fnowa, press, {30, 20});
    QCOMPARE(moved, moves ? QPoint(30, 20) : QPoint());

    // It opens again where it was dragged to.
    if (fnowa.isVisible())
        fnowa.done(mrNo);
    const QPoint place = fnowa.pos();
    fnowa.open();
    QVERIFY(QTest::qWaitForWindowExposed(&fnowa));
    QCOMPARE(fnowa.pos(), place);
}

void TestCoolForm::windowManagerIsMutter_data()
{
    // Columns: the window id that the root property names, the id that window names for itself,
    // the window's name, whether a mutter version is present, and the expected answer.
    QTest::addColumn<quint32>("named");
    QTest::addColumn<quint32>("namesItself");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("mutterVersion");
    QTest::addColumn<bool>("mutter");

    // The rows require that the two ids agree and are non-zero, and then either a version is
    // present or the name is exactly one of mutter's own. A name that only starts the same way,
    // such as "Mutter (Muffin)", does not count.
    QTest::newRow("gnome-shell") << 7u << 7u << QByteArray("GNOME Shell") << true << true;
    QTest::newRow("mutter alone") << 7u << 7u << QByteArray("Mutter") << true << true;
    QTest::newRow("another shell built on mutter") << 7u << 7u << QByteArray("Kiosk") << true << true;
    QTest::newRow("mutter's name, no version") << 7u << 7u << QByteArray("GNOME Shell") << false << true;
    QTest::newRow("openbox") << 7u << 7u << QByteArray("Openbox") << false << false;
    QTest::newRow("xfwm4") << 7u << 7u << QByteArray("Xfwm4") << false << false;
    QTest::newRow("kwin") << 7u << 7u << QByteArray("KWin") << false << false;
    QTest::newRow("a name that only begins like mutter's") << 7u << 7u << QByteArray("Mutter (Muffin)") << false
                                                           << false;
    // A killed window manager leaves the root's property behind; its window is gone.
    QTest::newRow("killed gnome-shell") << 7u << 0u << QByteArray() << false << false;
    // The name and version would match, but the window names id 9 while the root names 7, so the
    // answer is false.
    QTest::newRow("a window that names another") << 7u << 9u << QByteArray("GNOME Shell") << true << false;
    QTest::newRow("no window manager") << 0u << 0u << QByteArray() << false << false;
}

void TestCoolForm::windowManagerIsMutter()
{
    QFETCH(quint32, named);
    QFETCH(quint32, namesItself);
    QFETCH(QByteArray, name);
    QFETCH(bool, mutterVersion);
    QFETCH(bool, mutter);

    // isMutter takes its four inputs as one aggregate, in the same order as the columns.
    QCOMPARE(x11move::isMutter({named, namesItself, name, mutterVersion}), mutter);
}

QTEST_MAIN(TestCoolForm)
#include "tst_coolform.moc"
