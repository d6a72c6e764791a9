// The main window: its controls, presses on the board, the cursor, the game buttons,
// the new-game flow through the dialog, and the board as its control shows it.

#include "BoardPresses.h"
#include "Pixels.h"
#include "pictures/PlayerColours.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/Tag.h"
#include "ui/windows/NewGameDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

namespace {

// Pairs the main window with its new-game dialog. Forma is declared first, so it already exists
// when FNowa is built from its address. The constructor then points Forma at this dialog, so
// "Rozpocznij nową" opens this dialog and no other.
struct Windows {
    TForma Forma;
    TFNowa FNowa{&Forma};
    Windows() { Forma.FNowa = &FNowa; }

    // Opens the dialog from "Rozpocznij nową" and closes it with `button`.
    void newGameThrough(FlatButton* button)
    {
        // The click is queued with zero delay, so it runs from the event loop after the press on
        // SbNowa has opened the dialog. It then closes the dialog with the chosen button.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        QTest::mouseClick(Forma.SbNowa, Qt::LeftButton);
    }
};

// These are the colours the pixel checks look for. A cleared board shows sky blue, a marked dot
// shows black, and the board's fuchsia pixels must come out see-through.
const QColor fuchsia(255, 0, 255), skyBlue(166, 202, 240), black(0, 0, 0);

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Ends a game of `players` with these scores on a board of `size`.
void endGame(TForma& forma, const QList<int>& scores, const QStringList& names, QSize size = {15, 15})
{
    // The player count comes from the number of scores, so any names beyond that count are
    // ignored.
    forma.NowaGra(names, int(scores.size()), size.width(), size.height());
    // The scores are set before Zakoncz, so the result screen is drawn from them.
    for (int i = 0; i < scores.size(); ++i)
        forma.Gra.Gracze[i].Punkty = scores[i];
    forma.Zakoncz();
}

// Records the addresses handed to the system's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Holds every address that QDesktopServices passes on, in the order it was opened.
    QList<QUrl> opened;
public slots:
    // It is declared a slot because setUrlHandler calls it by its name, "open", through Qt's
    // meta-object system.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void noControlTakesFocus();
    void pressToPoint_data();
    void pressToPoint();
    void anyButtonPlaces_data();
    void anyButtonPlaces();
    void refusedPressesChangeNothing();
    void cursor();
    void buttonsFollowTheGame();
    void cancelLeavesEverything();
    void namesArePacked();
    void abortClearsBoardAndPanel();
    void webLink();
    void minimizeAndClose();
    void secondBoardDiscardsDots();
    void scorePanelSizeAndPlacement_data();
    void scorePanelSizeAndPlacement();
    void boldBandFollowsTheTurn();
    void panelNamesShowAsTheEditShowsThem_data();
    void panelNamesShowAsTheEditShowsThem();
    void emptyPanelWithoutPlayers();
    void resultNamesShowAsTheEditShowsThem();
    void smallBoardStillGivesTheWholeScreen();
    void afterTheResult();
    void fuchsiaAndOnlyFuchsiaIsNotShown();
};

// The window is frameless and has a fixed size and place. Minimising and closing therefore go
// through SpeedButton1 and SpeedButton2, as minimizeAndClose checks.
void TestMainWindow::window()
{
    TForma forma;
    QCOMPARE(forma.size(), QSize(564, 389));
    QCOMPARE(forma.pos(), QPoint(283, 120));
    QCOMPARE(forma.windowTitle(), QString("Dorvel"));
    QVERIFY(forma.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(forma.font().pixelSize(), 11);
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");

    // Image1 covers the whole 564×389 window and serves as its backdrop.
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 564, 389) << 0 << "" << true;
    // The board (Img) and the score panel (ImGr) start disabled. Of the four game buttons, only
    // "Rozpocznij nową" starts enabled.
    QTest::newRow("Img") << "Img" << QRect(32, 40, 329, 329) << 0 << "" << false;
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(475, 7, 23, 22) << 0 << "" << true;
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(500, 7, 23, 22) << 0 << "" << true;
    QTest::newRow("ImGr") << "ImGr" << QRect(385, 70, 161, 152) << 0 << "" << false;
    QTest::newRow("SbOdmow") << "SbOdmow" << QRect(416, 240, 105, 25) << 2 << "Zakończ grę" << false;
    QTest::newRow("SbCofnij") << "SbCofnij" << QRect(416, 272, 105, 25) << 3 << "Cofnij ruch" << false;
    QTest::newRow("SbPrzerwij") << "SbPrzerwij" << QRect(416, 304, 105, 25) << 2 << "Przerwij grę" << false;
    QTest::newRow("SbNowa") << "SbNowa" << QRect(416, 336, 105, 25) << 1 << "Rozpocznij nową" << true;
    QTest::newRow("ImURL") << "ImURL" << QRect(88, 8, 137, 25) << 0 << "" << true;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    TForma forma;
    auto* control = forma.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Tag(control), tag);
    QCOMPARE(control->isEnabled(), enabled);
    // Only FlatButtons have captions, so the caption column is checked for them alone.
    if (auto* button = qobject_cast<FlatButton*>(control)) {
        QCOMPARE(button->caption(), caption);
        // The 11-pixel font is checked only on buttons that show text.
        if (!caption.isEmpty())
            QCOMPARE(button->font().pixelSize(), 11);
    }
}

void TestMainWindow::noControlTakesFocus()
{
    TForma forma;
    QCOMPARE(forma.focusPolicy(), Qt::NoFocus);
    // findChildren searches every level of the window, not just its direct children.
    for (QWidget* child : forma.findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);

    // Later controls lie above earlier ones.
    QStringList order;
    // children() lists only direct children, in the order they were created. Qt stacks later
    // siblings above earlier ones, so this order is the stacking order.
    for (QObject* child : forma.children())
        order << child->objectName();
    QCOMPARE(order.indexOf("Img") < order.indexOf("ImGr"), true);
    QCOMPARE(order.indexOf("SbOdmow") + 1, order.indexOf("SbCofnij"));
    QCOMPARE(order.indexOf("SbCofnij") + 1, order.indexOf("SbPrzerwij"));
    QCOMPARE(order.last(), QString("ImURL"));
    // Image1 sits at the bottom, under every control, and ImURL lies on top of all of them.
    QCOMPARE(order.first(), QString("Image1"));
}

void TestMainWindow::pressToPoint_data()
{
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("point"); // (-1, -1): no point

    const QPoint none(-1, -1);
    // On a 15×15 board the points start 12 pixels in and each is 20 pixels wide. Pixels 12 to 31
    // therefore all give point 0.
    QTest::newRow("15x15 first pixel") << QSize(15, 15) << QPoint(12, 12) << QPoint(0, 0);
    QTest::newRow("15x15 last pixel of a cell") << QSize(15, 15) << QPoint(31, 31) << QPoint(0, 0);
    QTest::newRow("15x15 next cell") << QSize(15, 15) << QPoint(32, 12) << QPoint(1, 0);
    QTest::newRow("15x15 margin") << QSize(15, 15) << QPoint(11, 12) << none;
    // The last point ends at 12 + 15 × 20 − 1 = 311, so pixel 312 already falls in the shadow.
    QTest::newRow("15x15 shadow") << QSize(15, 15) << QPoint(312, 312) << none;
    QTest::newRow("15x15 last point") << QSize(15, 15) << QPoint(311, 311) << QPoint(14, 14);
    // A 3×3 board is 60 pixels wide and is centred by an offset of 132. Its points cover pixels
    // 132 to 191.
    QTest::newRow("3x3 first") << QSize(3, 3) << QPoint(132, 132) << QPoint(0, 0);
    QTest::newRow("3x3 last") << QSize(3, 3) << QPoint(191, 191) << QPoint(2, 2);
    QTest::newRow("3x3 margin") << QSize(3, 3) << QPoint(131, 150) << none;
    // Each axis has its own offset: 12 across the 15 columns and 132 down the 3 rows.
    QTest::newRow("15x3 offsets 12 and 132") << QSize(15, 3) << QPoint(12, 132) << QPoint(0, 0);
    QTest::newRow("15x3 above the board") << QSize(15, 3) << QPoint(100, 131) << none;
    QTest::newRow("15x3 right end") << QSize(15, 3) << QPoint(311, 191) << QPoint(14, 2);
}

void TestMainWindow::pressToPoint()
{
    QFETCH(QSize, board);
    QFETCH(QPoint, press);
    QFETCH(QPoint, point);

    TForma forma;
    forma.NowaGra({"A", "B"}, 2, board.width(), board.height());
    forma.show();
    // The window must be exposed before the press, or the synthetic mouse event is not delivered.
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    QTest::mousePress(forma.Img, Qt::LeftButton, {}, press);

    // The grid is indexed [x][y], with width columns each holding height cells. Every cell is
    // zero, meaning an empty board.
    const TSiatka empty(board.width(), std::vector<std::uint8_t>(board.height(), 0));
    if (point == QPoint(-1, -1)) {
        QCOMPARE(forma.Gra.Plansza, empty);
        // A press that finds no point leaves the turn with player 1.
        QCOMPARE(int(forma.Gra.Aktualny), 1);
    } else {
        QCOMPARE(int(forma.Gra.PlanszaZ(point)), 1);
        // A placed dot hands the turn to player 2.
        QCOMPARE(int(forma.Gra.Aktualny), 2);
    }
}

void TestMainWindow::anyButtonPlaces_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestMainWindow::anyButtonPlaces()
{
    QFETCH(Qt::MouseButton, button);
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 15, 15);
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    // (52 − 12) / 20 = 2 and (22 − 12) / 20 = 0, so the press lands on point (2, 0).
    QTest::mousePress(forma.Img, button, {}, {52, 22});
    QCOMPARE(int(forma.Gra.PlanszaZ({2, 0})), 1);

    // The second press of a double-click is an attempt of its own.
    QTest::mouseDClick(forma.Img, button, {}, {72, 22});
    // (72 − 12) / 20 = 3, so the first press of the double-click places player 2's dot at (3, 0).
    QCOMPARE(int(forma.Gra.PlanszaZ({3, 0})), 2);
}

void TestMainWindow::refusedPressesChangeNothing()
{
    TForma forma;
    boardtext::setUp(forma, {".. .. ..",
                             ".. 1. ..",
                             ".. .2 .."}, 2, 2);
    forma.Gra.Gracze[1].Punkty = 10;
    const QStringList before = boardtext::text(forma);
    // Both presses aim at points the setup has already filled, so both must be refused.
    boardtext::play(forma, {1, 1});
    boardtext::play(forma, {1, 2});
    QCOMPARE(boardtext::text(forma), before);
    // A refused press neither passes the turn nor adds points or rounds.
    QCOMPARE(int(forma.Gra.Aktualny), 2);
    QCOMPARE(forma.Gra.Gracze[1].Punkty, 10);
    QCOMPARE(forma.Gra.LiczbaRund, 0);
}

void TestMainWindow::cursor()
{
    TForma forma;
    QCOMPARE(forma.Img->cursorShape(), Qt::ArrowCursor);
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    // This marks point (2, 2) as an area point, where no dot may go.
    forma.Gra.Obszar[2][2] = 1;

    const QPoint point(132 + 30, 132 + 10); // point (1, 0)
    // Hovering over the free point (1, 0) keeps the arrow cursor.
    forma.ImgMouseMove({}, point.x(), point.y());
    QCOMPARE(forma.Img->cursorShape(), Qt::ArrowCursor);
    forma.ImgMouseDown(Qt::LeftButton, {}, point.x(), point.y());
    // The dot placed by the press makes (1, 0) taken, and the cursor changes to forbidden at once,
    // without any move of the mouse.
    QCOMPARE(forma.Img->cursorShape(), Qt::ForbiddenCursor); // without a move of the mouse
    QCOMPARE(forma.Img->cursor().shape(), Qt::ForbiddenCursor);

    // 132 + 10 lies on point (0, 0), which is free.
    forma.ImgMouseMove({}, 132 + 10, 132 + 10);
    QCOMPARE(forma.Img->cursorShape(), Qt::ArrowCursor);
    forma.ImgMouseMove({}, 132 + 50, 132 + 50); // an area point
    QCOMPARE(forma.Img->cursorShape(), Qt::ForbiddenCursor);
    // 61 pixels past the offset is beyond the 3 × 20 = 60 pixels of points, so it falls in the
    // shadow, where the arrow shows.
    forma.ImgMouseMove({}, 132 + 61, 132 + 50); // the shadow
    QCOMPARE(forma.Img->cursorShape(), Qt::ArrowCursor);

    // A disabled board shows the cursor of what lies beneath it.
    forma.ImgMouseMove({}, point.x(), point.y());
    forma.Finalizuj();
    // Once WA_SetCursor is cleared, the widget has no cursor of its own and the one beneath it
    // shows through.
    QVERIFY(!forma.Img->testAttribute(Qt::WA_SetCursor));
}

void TestMainWindow::buttonsFollowTheGame()
{
    Windows w;
    TForma& forma = w.Forma;
    auto states = [&] {
        // The list follows a fixed order: Nowa, Odmow, Przerwij, the two title buttons, the board,
        // then Cofnij.
        return QList<bool>{forma.SbNowa->isEnabled(), forma.SbOdmow->isEnabled(),
                           forma.SbPrzerwij->isEnabled(), forma.SpeedButton1->isEnabled(),
                           forma.SpeedButton2->isEnabled(), forma.Img->isEnabled(),
                           forma.SbCofnij->isEnabled()};
    };
    // "Cofnij ruch" is offered once a move has been made.
    const QList<bool> idle{true, false, false, true, true, false, false};
    const QList<bool> running{false, true, true, true, true, true, false};
    const QList<bool> moved{false, true, true, true, true, true, true};
    QCOMPARE(states(), idle);

    // The dialog is accepted with its default settings.
    w.newGameThrough(w.FNowa.sOK);
    QVERIFY(forma.Gra.GraTrwa);
    QCOMPARE(states(), running);
    boardtext::play(forma, {2, 2});
    QCOMPARE(states(), moved);

    // "Przerwij grę" ends the game and puts the buttons back to idle.
    QTest::mouseClick(forma.SbPrzerwij, Qt::LeftButton);
    QVERIFY(!forma.Gra.GraTrwa);
    QCOMPARE(states(), idle);

    w.newGameThrough(w.FNowa.sOK);
    QCOMPARE(states(), running);
    boardtext::play(forma, {2, 2});
    QCOMPARE(states(), moved);
    // "Zakończ grę" also ends the game and leaves the buttons idle.
    QTest::mouseClick(forma.SbOdmow, Qt::LeftButton);
    QVERIFY(!forma.Gra.GraTrwa);
    QCOMPARE(states(), idle);
}

void TestMainWindow::cancelLeavesEverything()
{
    Windows w;
    w.newGameThrough(w.FNowa.sOK);
    boardtext::play(w.Forma, {0, 0});
    QTest::mouseClick(w.Forma.SbOdmow, Qt::LeftButton);
    // The result screen is copied in full, so it can be compared after the cancelled dialog.
    const QImage result = w.Forma.Img->picture().copy();

    // A setting is changed before "Anuluj", so the test can show the change is kept in the dialog
    // but not applied to any game.
    w.FNowa.SpinEdit1->setValue(3);
    w.newGameThrough(w.FNowa.sNo);
    QVERIFY(!w.Forma.Gra.GraTrwa);
    // The result screen still shows after the cancel.
    QCOMPARE(w.Forma.Img->picture(), result);
    QVERIFY(w.Forma.SbNowa->isEnabled());
    QVERIFY(!w.Forma.SbOdmow->isEnabled());
    // The dialog keeps what was changed before "Anuluj".
    QCOMPARE(w.FNowa.SpinEdit1->value(), 3);
}

void TestMainWindow::namesArePacked()
{
    Windows w;
    w.FNowa.CheckBox4->setChecked(true);
    w.FNowa.Edit4->setText("Czwarta");
    w.FNowa.Edit3->setText("");
    w.FNowa.SpinEdit2->setValue(4);
    // The third name is left empty while a fourth name is ticked and filled. The players are then
    // packed into three slots, with "Czwarta" moving up to the third.
    w.newGameThrough(w.FNowa.sOK);

    QCOMPARE(w.Forma.Gra.Gracze.size(), 3u);
    QCOMPARE(w.Forma.Gra.Gracze[0].Imie, QString("Gracz 1"));
    QCOMPARE(w.Forma.Gra.Gracze[1].Imie, QString("Gracz 2"));
    QCOMPARE(w.Forma.Gra.Gracze[2].Imie, QString("Czwarta"));
    QCOMPARE(w.Forma.Gra.Plansza.size(), 15u);
    // The board is 15 columns wide and 4 rows tall, the height being the 4 set in SpinEdit2.
    QCOMPARE(w.Forma.Gra.Plansza[0].size(), 4u);
}

void TestMainWindow::abortClearsBoardAndPanel()
{
    Windows w;
    w.newGameThrough(w.FNowa.sOK);
    boardtext::play(w.Forma, {4, 4});
    QTest::mouseClick(w.Forma.SbPrzerwij, Qt::LeftButton);
    // Aborting the game leaves both pictures null and the player list empty.
    QVERIFY(w.Forma.Img->picture().isNull());
    QVERIFY(w.Forma.ImGr->picture().isNull());
    QVERIFY(w.Forma.Gra.Gracze.empty());
}

void TestMainWindow::webLink()
{
    UrlRecorder recorder;
    // Handlers are registered for both schemes, so the click reaches the recorder whichever scheme
    // DORVEL_MAKER_URL uses and no browser starts.
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QDesktopServices::setUrlHandler("http", &recorder, "open");
    TForma forma;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    QCOMPARE(forma.ImURL->toolTip(), QString(DORVEL_MAKER_URL));
    QCOMPARE(forma.ImURL->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(forma.ImURL, Qt::LeftButton);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(DORVEL_MAKER_URL)});
    // The handlers are removed so they do not carry over past this test.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

void TestMainWindow::minimizeAndClose()
{
    TForma forma;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    QTest::mouseClick(forma.SpeedButton1, Qt::LeftButton);
    // Minimising is done by the window system, so the check is retried until it happens.
    QTRY_VERIFY(forma.isMinimized());
    forma.showNormal();
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    // The close button closes the window even while a game is running.
    QTest::mouseClick(forma.SpeedButton2, Qt::LeftButton);
    QVERIFY(!forma.isVisible());
}

void TestMainWindow::secondBoardDiscardsDots()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    forma.ZaznaczKropke(1, 2, 2, 0);
    QCOMPARE(at(forma.Img->picture(), 50, 50), black);
    // Redrawing the board clears every dot, so the same pixel goes back to sky blue.
    forma.RysujPlansze(5, 5, false);
    QCOMPARE(at(forma.Img->picture(), 50, 50), skyBlue);
}

void TestMainWindow::fuchsiaAndOnlyFuchsiaIsNotShown()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    forma.ZaznaczKropke(2, 1, 1, 0);
    const QImage& board = forma.Img->picture();

    // The board is rendered onto a fully transparent image, so any pixel the widget leaves undrawn
    // keeps an alpha of 0.
    QImage shown(forma.Img->size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    forma.Img->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());

    const QPoint offset(132, 132);
    // A 3×3 board is centred at 132 pixels, the same offset that pressToPoint uses.
    QCOMPARE(forma.Img->pictureOffset(), offset);
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            const QRgb pixel = shown.pixel(offset + QPoint(x, y));
            // Each fuchsia pixel must show nothing, and every other pixel must appear exactly as
            // it is in the board picture.
            if (at(board, x, y) == fuchsia)
                QCOMPARE(qAlpha(pixel), 0);
            else
                QCOMPARE(QColor(pixel), at(board, x, y));
        }
    }
}

void TestMainWindow::scorePanelSizeAndPlacement_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("top");
    // The panel is 152 pixels tall and each player takes 35 pixels. Two players give (152 − 70) /
    // 2 = 41, three give (152 − 105) / 2 = 23, and four give (152 − 140) / 2 = 6.
    QTest::newRow("two") << 2 << 41;
    QTest::newRow("three") << 3 << 23;
    QTest::newRow("four") << 4 << 6;
}

void TestMainWindow::scorePanelSizeAndPlacement()
{
    QFETCH(int, players);
    QFETCH(int, top);
    TForma forma;
    forma.NowaGra({"A", "B", "C", "D"}, players, 5, 5);
    QCOMPARE(forma.ImGr->picture().size(), QSize(161, 35 * players));
    QCOMPARE(forma.ImGr->pictureOffset(), QPoint(0, top));
    QVERIFY(!forma.ImGr->isEnabled());
}

void TestMainWindow::boldBandFollowsTheTurn()
{
    TForma forma;
    forma.NowaGra({"Name", "Name"}, 2, 5, 5);
    // The name rows start 35 pixels apart, one player after the other.
    const QRect name0(0, 0, 100, 18), name1(0, 35, 100, 18);
    auto ink = [&](QRect area, int player) {
        // Both players are called "Name", so a difference in ink can come only from the bold face
        // of the player whose turn it is.
        return pixels::countOf(forma.ImGr->picture(), area, KoloryGraczy[player]);
    };
    QVERIFY(ink(name0, 0) > ink(name1, 1));
    forma.NastepnyGracz();
    QVERIFY(ink(name0, 0) < ink(name1, 1));
    // With two players, a second NastepnyGracz brings the turn back to player 0.
    forma.NastepnyGracz();
    QVERIFY(ink(name0, 0) > ink(name1, 1));
}

void TestMainWindow::panelNamesShowAsTheEditShowsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("line break") << "l1\nl2";
    QTest::addRow("carriage return and line break") << "l1\r\nl2";
    QTest::addRow("line separator") << "l1\u2028l2";
}

void TestMainWindow::panelNamesShowAsTheEditShowsThem()
{
    QFETCH(QString, name);
    QLineEdit edit(name);
    TForma typed, shown;
    typed.NowaGra({name, "B"}, 2, 5, 5);
    shown.NowaGra({edit.displayText(), "B"}, 2, 5, 5);
    // The panel draws a name exactly as a QLineEdit displays it, line breaks included.
    QCOMPARE(typed.ImGr->picture(), shown.ImGr->picture());
    QCOMPARE(typed.Gra.Gracze[0].Imie, name); // the name itself keeps what was typed
}

void TestMainWindow::emptyPanelWithoutPlayers()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    forma.Finalizuj();
    // Finalizuj clears the players, so redrawing leaves the panel picture null.
    forma.Updatuj();
    QVERIFY(forma.ImGr->picture().isNull());
}

void TestMainWindow::resultNamesShowAsTheEditShowsThem()
{
    // The name includes a tab, and the result screen must show it just as an edit field would.
    const QString name = "l1\nl2\tl3";
    QLineEdit edit(name);
    TForma typed, shown;
    endGame(typed, {10, 0}, {name, "B"});
    endGame(shown, {10, 0}, {edit.displayText(), "B"});
    QCOMPARE(typed.Img->picture(), shown.Img->picture());
}

void TestMainWindow::smallBoardStillGivesTheWholeScreen()
{
    TForma forma;
    endGame(forma, {0, 0}, {"A", "B"}, {3, 3});
    // The result picture is 20 × 15 + 4 = 304 pixels whatever the board's size; a 3×3 game board
    // would be only 64.
    QCOMPARE(forma.Img->picture().size(), QSize(304, 304));
    QCOMPARE(forma.Img->pictureOffset(), QPoint(12, 12));
}

void TestMainWindow::afterTheResult()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    boardtext::play(forma, {1, 1});
    const QImage panel = forma.ImGr->picture();
    // The buttons are set as in a running game before the "Zakończ grę" handler is called
    // directly.
    forma.UzgodnijPrzyciski(true);
    forma.SbOdmowClick();

    QVERIFY(!forma.Gra.GraTrwa);
    QVERIFY(!forma.Img->isEnabled());
    QVERIFY(forma.SbNowa->isEnabled());
    QVERIFY(!forma.SbOdmow->isEnabled() && !forma.SbPrzerwij->isEnabled());
    QCOMPARE(forma.ImGr->picture(), panel); // the panel keeps the final scores
    const QImage result = forma.Img->picture().copy();
    // (42 − 12) / 20 = 1 gives point (1, 1), but the press must leave the result screen untouched.
    forma.ImgMouseDown(Qt::LeftButton, {}, 12 + 30, 12 + 30);
    QCOMPARE(forma.Img->picture(), result);

    forma.NowaGra({"A", "B"}, 2, 5, 5);
    // A new game replaces the result screen with a 5×5 board of 20 × 5 + 4 = 104 pixels.
    QCOMPARE(forma.Img->picture().size(), QSize(104, 104));
}

// Creates the application and runs each private slot as a test, with every data row for the
// data-driven ones.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
