// The game through assistive technology: the windows' trees as a screen reader sees
// them, the actions that stand in for the mouse, the board's points as table cells,
// and the texts and events that tell a player what the pictures show.

#include "BoardPresses.h"
#include "ui/accessibility/Dostepnosc.h"
#include "ui/controls/FlatButton.h"
#include "ui/windows/NewGameDialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

namespace {

// Forma is declared before FNowa, so it exists when FNowa is given its address; members are
// destroyed in reverse order, FNowa first.
struct Windows {
    TForma Forma;
    TFNowa FNowa{&Forma};
    Windows() { Forma.FNowa = &FNowa; }
};

QAccessibleInterface* dostepny(QObject* obiekt)
{
    return QAccessible::queryAccessibleInterface(obiekt);
}

// A Press runs from the event loop, as a mouse click's handler does.
void press(QAccessibleInterface* iface)
{
    // A failed QVERIFY here returns from press only; the caller's own checks then fail in their
    // turn.
    QVERIFY(iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Running the queued events here lets the checks that follow press see its result.
    QCoreApplication::processEvents();
}

QStringList actions(QAccessibleInterface* iface)
{
    // Empty for an interface without actions, which is how a cell that offers no press is told
    // apart.
    return iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
}

QString description(QAccessibleInterface* iface)
{
    return iface->text(QAccessible::Description);
}

QString text(QAccessibleInterface* iface)
{
    QAccessibleTextInterface* t = iface->textInterface();
    // The whole text, from character 0 to its count; a null string when the interface has no text
    // part.
    return t ? t->text(0, t->characterCount()) : QString();
}

// The first-strong and pop-directional isolates that the spoken texts wrap each player's name in,
// as isolated does for the result.
const QString FSI = QChar(0x2068), PDI = QChar(0x2069);
QString iso(const QString& name)
{
    return FSI + name + PDI;
}

} // namespace

// Each private slot is one test; cellsLieOnTheirPoints runs once for each row that its _data slot
// adds.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void renamedControlsKeepTheirInterfaces();
    void speedButtonsPressLikeTheMouse();
    void linkClicksLikeTheMouse();
    void nothingPressableWithoutAGame();
    void cellsLieOnTheirPoints_data();
    void cellsLieOnTheirPoints();
    void cellsSayWhatLiesThere();
    void takenPointsRefuseAsTheMouseDoes();
    void aCaptureIsTold();
    void aTakeBackIsTold();
    void aComputersMoveReadsAsAPersons();
    void resultAsText();
    void dialog();
};

void TestAccessibility::initTestCase()
{
    // The events a change sends need a bridge, which this platform has not: the
    // window tests (tests/window/test_accessibility.py) read them on the real bus.
    zainstalujDostepnosc();
}

void TestAccessibility::mainWindow()
{
    TForma forma;
    QAccessibleInterface* okno = dostepny(&forma);
    QCOMPARE(okno->role(), QAccessible::Window);
    QCOMPARE(okno->text(QAccessible::Name), "Dorvel");

    // Creation order, without the background picture and the drag surface.
    const QList<std::tuple<QWidget*, QAccessible::Role, QString>> expected{
        {forma.Img, QAccessible::Table, "Plansza"},
        {forma.SpeedButton1, QAccessible::Button, "Minimalizuj"},
        {forma.SpeedButton2, QAccessible::Button, "Zamknij"},
        {forma.ImGr, QAccessible::StaticText, "Wyniki"},
        {forma.SbOdmow, QAccessible::Button, "Zakończ grę"},
        {forma.SbCofnij, QAccessible::Button, "Cofnij ruch"},
        {forma.SbPrzerwij, QAccessible::Button, "Przerwij grę"},
        {forma.SbNowa, QAccessible::Button, "Rozpocznij nową"},
        {forma.ImURL, QAccessible::Link, "Dorvel"},
    };
    // Counting first makes a missing or extra child fail here, not as a wrong object at some
    // index.
    QCOMPARE(okno->childCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const auto& [widget, role, name] = expected[i];
        QAccessibleInterface* child = okno->child(i);
        QCOMPARE(child->object(), widget);
        QCOMPARE(child->role(), role);
        QCOMPARE(child->text(QAccessible::Name), name);
        QCOMPARE(okno->indexOfChild(child), i);
        QCOMPARE(child->parent(), okno);
    }
    // The background picture is left out of the window's children, so it has no index there.
    QCOMPARE(okno->indexOfChild(dostepny(forma.Image1)), -1);
    // The link's description is the DORVEL_MAKER_URL string built into the program.
    QCOMPARE(description(dostepny(forma.ImURL)), QStringLiteral(DORVEL_MAKER_URL));

    // The states the game gives the buttons, and nothing takes the focus for it.
    QVERIFY(dostepny(forma.SbOdmow)->state().disabled);
    QVERIFY(dostepny(forma.SbCofnij)->state().disabled);
    QVERIFY(!dostepny(forma.SbNowa)->state().disabled);
    QVERIFY(!dostepny(forma.SbNowa)->state().focusable);
    QVERIFY(!dostepny(forma.ImGr)->state().disabled);
    QCOMPARE(forma.focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::renamedControlsKeepTheirInterfaces()
{
    // Renamed before anything asks for their interfaces, which Qt keeps once made.
    TForma forma;
    // Every control gets the same object name, so nothing can tell them apart by name; roles,
    // order and count must still come out as in mainWindow.
    for (QWidget* kontrolka : forma.findChildren<QWidget*>())
        kontrolka->setObjectName("inna");
    QAccessibleInterface* okno = dostepny(&forma);
    QCOMPARE(dostepny(forma.Img)->role(), QAccessible::Table);
    QCOMPARE(dostepny(forma.ImGr)->role(), QAccessible::StaticText);
    QCOMPARE(dostepny(forma.ImURL)->role(), QAccessible::Link);
    QCOMPARE(okno->indexOfChild(dostepny(forma.Img)), 0);
    QCOMPARE(okno->indexOfChild(dostepny(forma.Image1)), -1);
    QCOMPARE(okno->childCount(), 9);
}

void TestAccessibility::speedButtonsPressLikeTheMouse()
{
    Windows w;
    // "Rozpocznij nową" opens the dialog; "Rozpocznij" there starts the game.
    QTimer::singleShot(0, &w.FNowa, [&] { press(dostepny(w.FNowa.sOK)); });
    press(dostepny(w.Forma.SbNowa));
    QVERIFY(w.Forma.Gra.GraTrwa);
    // While a game runs, "Rozpocznij nową" is disabled, which the next press relies on.
    QVERIFY(!w.Forma.SbNowa->isEnabled());

    // A disabled button's Press does nothing, as a click on it does nothing.
    bool opened = false;
    // Had the dialog opened, this timer would find it visible and close it.
    QTimer::singleShot(0, &w.FNowa, [&] { opened = w.FNowa.isVisible(); w.FNowa.reject(); });
    press(dostepny(w.Forma.SbNowa));
    QVERIFY(w.Forma.Gra.GraTrwa);
    // Lets the timer fire even if nothing else ran the loop, so opened is read only after it.
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    press(dostepny(w.Forma.SbPrzerwij));
    QVERIFY(!w.Forma.Gra.GraTrwa);
    // Aborting the game leaves the board control with no picture.
    QVERIFY(w.Forma.Img->picture().isNull());

    // The window is shown and exposed first, so its becoming invisible proves the press on
    // "Zamknij" hid it.
    w.Forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.Forma));
    press(dostepny(w.Forma.SpeedButton2));
    QVERIFY(!w.Forma.isVisible());
}

void TestAccessibility::linkClicksLikeTheMouse()
{
    // The click that the mouse's gives, whose handler opens the address
    // (tst_mainwindow's webLink).
    TForma forma;
    QSignalSpy clicked(forma.ImURL, &ImageControl::clicked);
    press(dostepny(forma.ImURL));
    QCOMPARE(clicked.count(), 1);
}

void TestAccessibility::nothingPressableWithoutAGame()
{
    TForma forma;
    QAccessibleInterface* plansza = dostepny(forma.Img);
    QCOMPARE(plansza->childCount(), 0);
    QCOMPARE(plansza->tableInterface()->rowCount(), 0);
    // With no game, the board has no cells and is disabled.
    QVERIFY(plansza->state().disabled);

    // A 4 by 3 board gives 12 cells; cellAt takes the row first, so (2, 3) is the last cell.
    forma.NowaGra({"A", "B"}, 2, 4, 3);
    QCOMPARE(plansza->childCount(), 12);
    QAccessibleInterface* cell = plansza->tableInterface()->cellAt(2, 3);
    QVERIFY(cell->isValid());

    // After the game is aborted, asking for a cell gives a null pointer.
    forma.SbPrzerwijClick();
    QCOMPARE(plansza->childCount(), 0);
    QCOMPARE(plansza->tableInterface()->cellAt(0, 0), nullptr);
}

void TestAccessibility::cellsLieOnTheirPoints_data()
{
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("topLeftInImg"); // the cell's first pixel in the board control

    // The expected corners fit 20-pixel cells from pixel 12, with a smaller board centred in the
    // 15-point space: for 3x3, 12 + 20 * (15 - 3) / 2 = 132, and its last point 132 + 2 * 20 =
    // 172.
    QTest::newRow("15x15 first") << QSize(15, 15) << QPoint(0, 0) << QPoint(12, 12);
    QTest::newRow("15x15 second") << QSize(15, 15) << QPoint(1, 0) << QPoint(32, 12);
    QTest::newRow("15x15 last") << QSize(15, 15) << QPoint(14, 14) << QPoint(292, 292);
    QTest::newRow("3x3 first") << QSize(3, 3) << QPoint(0, 0) << QPoint(132, 132);
    QTest::newRow("3x3 last") << QSize(3, 3) << QPoint(2, 2) << QPoint(172, 172);
    QTest::newRow("15x3") << QSize(15, 3) << QPoint(14, 2) << QPoint(292, 172);
}

void TestAccessibility::cellsLieOnTheirPoints()
{
    QFETCH(QSize, board);
    QFETCH(QPoint, point);
    QFETCH(QPoint, topLeftInImg);

    TForma forma;
    forma.NowaGra({"A", "B"}, 2, board.width(), board.height());
    QAccessibleInterface* plansza = dostepny(forma.Img);
    QCOMPARE(plansza->tableInterface()->columnCount(), board.width());
    QCOMPARE(plansza->tableInterface()->rowCount(), board.height());

    // cellAt takes the row first, so the point's y comes before its x.
    QAccessibleInterface* cell = plansza->tableInterface()->cellAt(point.y(), point.x());
    QCOMPARE(cell->role(), QAccessible::Cell);
    // A cell's rectangle is in screen coordinates, 20 by 20 pixels.
    QCOMPARE(cell->rect(), QRect(forma.Img->mapToGlobal(topLeftInImg), QSize(20, 20)));
    // Cells are numbered row by row: point (14, 2) on the 15x3 board is child 2 * 15 + 14 = 44.
    QCOMPARE(plansza->child(point.y() * board.width() + point.x()), cell);
    QCOMPARE(plansza->indexOfChild(cell), point.y() * board.width() + point.x());
    QCOMPARE(cell->tableCellInterface()->columnIndex(), point.x());
    QCOMPARE(cell->tableCellInterface()->rowIndex(), point.y());
    // What lies under the cell's pixels is that cell, at its corners too.
    QCOMPARE(plansza->childAt(cell->rect().left(), cell->rect().top()), cell);
    QCOMPARE(plansza->childAt(cell->rect().right(), cell->rect().bottom()), cell);

    // Its Press is a press of the mouse on that point.
    press(cell);
    // Player 1's dot lands on the point and the turn passes to player 2.
    QCOMPARE(int(forma.Gra.PlanszaZ(point)), 1);
    QCOMPARE(int(forma.Gra.Aktualny), 2);
}

void TestAccessibility::cellsSayWhatLiesThere()
{
    TForma forma;
    // Player 1's live dot, player 2's dot captured by player 1, a free point in player 1's area,
    // and free points below.
    boardtext::setUp(forma, {"1. 21 .1",
                             ".. .. ..",
                             ".. .. .."}, 2);
    QAccessibleTableInterface* tabela = dostepny(forma.Img)->tableInterface();
    const auto name = [&](int row, int column) {
        return tabela->cellAt(row, column)->text(QAccessible::Name);
    };
    // Columns and rows are counted from 1 in the names, and each player's name comes isolated.
    QCOMPARE(name(0, 0), "kolumna 1, wiersz 1: kropka, " + iso("Gracz 1"));
    QCOMPARE(name(0, 1), "kolumna 2, wiersz 1: zbita kropka, " + iso("Gracz 2") + ", obszar, "
                             + iso("Gracz 1"));
    QCOMPARE(name(0, 2), "kolumna 3, wiersz 1: obszar, " + iso("Gracz 1"));
    QCOMPARE(name(1, 2), "kolumna 3, wiersz 2: wolne");

    // Points that hold a dot or lie in an area offer no action and are disabled.
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(actions(tabela->cellAt(0, column)), QStringList());
        QVERIFY(tabela->cellAt(0, column)->state().disabled);
    }
    // A free point offers exactly one action, Press.
    QCOMPARE(actions(tabela->cellAt(1, 0)), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(!tabela->cellAt(1, 0)->state().disabled);
}

void TestAccessibility::takenPointsRefuseAsTheMouseDoes()
{
    TForma forma;
    boardtext::setUp(forma, {"1. .1 ..",
                             ".. .. ..",
                             ".. .. .."}, 2, 2);
    QAccessibleTableInterface* tabela = dostepny(forma.Img)->tableInterface();
    // Player 2, to move, presses player 1's dot and a point in player 1's area; though these cells
    // list no action, the press must change neither the board nor the turn.
    for (int column : {0, 1}) {
        tabela->cellAt(0, column)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(boardtext::text(forma), QStringList({"1. .1 ..", ".. .. ..", ".. .. .."}));
        QCOMPARE(int(forma.Gra.Aktualny), 2);
    }
}

void TestAccessibility::aCaptureIsTold()
{
    TForma forma;
    forma.NowaGra({"Basia", "Czarek"}, 2, 3, 3);
    QAccessibleInterface* plansza = dostepny(forma.Img);
    QAccessibleInterface* panel = dostepny(forma.ImGr);
    QCOMPARE(text(panel), iso("Basia") + ": 0 punktów, " + iso("Czarek") + ": 0 punktów, ruch: "
                              + iso("Basia"));
    QAccessibleTableInterface* tabela = plansza->tableInterface();
    QAccessibleInterface* srodek = tabela->cellAt(1, 1);
    // Basia rings Czarek's dot in the middle, pressing cells only.
    const QList<QPoint> ruchy{{1, 0}, {1, 1}, {0, 1}, {2, 2}, {2, 1}, {0, 0}, {1, 2}};
    // The moves alternate from Basia: her dots at (1, 0), (0, 1), (2, 1) and (1, 2) surround
    // Czarek's dot at (1, 1), which her last move captures.
    for (QPoint ruch : ruchy) {
        press(tabela->cellAt(ruch.y(), ruch.x()));
    }
    QCOMPARE(boardtext::text(forma), QStringList({"2. 1. ..", "1. 21 1.", ".. 1. 2."}));
    QCOMPARE(srodek->text(QAccessible::Name), "kolumna 2, wiersz 2: zbita kropka, " + iso("Czarek")
                                                  + ", obszar, " + iso("Basia"));
    // One captive earns Basia 10 points, and the turn passes to Czarek.
    QCOMPARE(text(panel), iso("Basia") + ": 10 punktów, " + iso("Czarek") + ": 0 punktów, ruch: "
                              + iso("Czarek"));
    // The panel's description reads the same as its text.
    QCOMPARE(description(panel), text(panel));
}

void TestAccessibility::aTakeBackIsTold()
{
    Windows w;
    TForma& forma = w.Forma;
    // Two named players on a 3 by 3 board, set in the dialog and started by pressing its button
    // from the timer.
    QTimer::singleShot(0, &w.FNowa, [&] {
        w.FNowa.Edit1->setText("Basia");
        w.FNowa.Edit2->setText("Czarek");
        w.FNowa.SpinEdit1->setValue(3);
        w.FNowa.SpinEdit2->setValue(3);
        press(dostepny(w.FNowa.sOK));
    });
    press(dostepny(forma.SbNowa));
    QAccessibleInterface* cofnij = dostepny(forma.SbCofnij);
    // Before any move "Cofnij ruch" is disabled but still lists Press.
    QCOMPARE(actions(cofnij), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(cofnij->state().disabled);

    QAccessibleTableInterface* tabela = dostepny(forma.Img)->tableInterface();
    for (QPoint ruch : QList<QPoint>{{1, 0}, {1, 1}, {0, 1}, {2, 2}, {2, 1}, {0, 0}, {1, 2}})
        press(tabela->cellAt(ruch.y(), ruch.x()));
    QVERIFY(!cofnij->state().disabled);

    // Taken back, the capture is gone from the cells and the panel, as from the pictures.
    press(cofnij);
    // Only Basia's last move, at (1, 2), is undone: Czarek's middle dot is live again, (1, 2) is
    // free and pressable, and the turn and scores go back to before it.
    QCOMPARE(boardtext::text(forma), QStringList({"2. 1. ..", "1. 2. 1.", ".. .. 2."}));
    QCOMPARE(tabela->cellAt(1, 1)->text(QAccessible::Name),
             "kolumna 2, wiersz 2: kropka, " + iso("Czarek"));
    QCOMPARE(tabela->cellAt(2, 1)->text(QAccessible::Name), "kolumna 2, wiersz 3: wolne");
    QCOMPARE(actions(tabela->cellAt(2, 1)), QStringList{QAccessibleActionInterface::pressAction()});
    QAccessibleInterface* panel = dostepny(forma.ImGr);
    QCOMPARE(text(panel), iso("Basia") + ": 0 punktów, " + iso("Czarek") + ": 0 punktów, ruch: "
                              + iso("Basia"));
    QCOMPARE(description(panel), text(panel));
}

void TestAccessibility::aComputersMoveReadsAsAPersons()
{
    TForma forma;
    forma.OpoznienieKomputera = 0;
    forma.Rodzaje = {TRodzaj::Czlowiek, TRodzaj::Latwy};
    forma.NowaGra({"Basia", "Czarek"}, 2, 3, 3);
    QAccessibleInterface* panel = dostepny(forma.ImGr);
    QAccessibleTableInterface* tabela = dostepny(forma.Img)->tableInterface();
    // Basia takes the centre; the computer is then to move.
    press(tabela->cellAt(1, 1));
    QCOMPARE(text(panel), iso("Basia") + ": 0 punktów, " + iso("Czarek") + ": 0 punktów, ruch: "
                              + iso("Czarek"));
    // While the computer is to move, no free point offers a press; then they all do.
    const auto pressable = [&] {
        int ile = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                ile += !actions(tabela->cellAt(row, column)).isEmpty();
        return ile;
    };
    // While the computer is to move, no cell offers a press.
    QCOMPARE(pressable(), 0);
    // Waits until the computer has moved and the turn is Basia's again.
    QTRY_COMPARE(int(forma.Gra.Aktualny), 1);
    // Nine points less Basia's centre and the computer's one dot leave 7 pressable cells.
    QCOMPARE(pressable(), 7);
    int czarka = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (tabela->cellAt(row, column)->text(QAccessible::Name).endsWith(": kropka, " + iso("Czarek"))) {
                ++czarka;
                QCOMPARE(actions(tabela->cellAt(row, column)), QStringList());
            }
    // Exactly one cell names a dot of Czarek's, and that cell offers no press.
    QCOMPARE(czarka, 1);
    QCOMPARE(text(panel), iso("Basia") + ": 0 punktów, " + iso("Czarek") + ": 0 punktów, ruch: "
                              + iso("Basia"));
    QCOMPARE(description(panel), text(panel));
}

void TestAccessibility::resultAsText()
{
    TForma forma;
    forma.NowaGra({"Basia", "Czarek", "Darek"}, 3, 15, 15);
    // Basia and Darek tie on 20 points with Czarek on 0, so the game ends in a draw.
    forma.Gra.Gracze[0].Punkty = 20;
    forma.Gra.Gracze[2].Punkty = 20;
    forma.Gra.LiczbaRund = 4;
    QAccessibleInterface* plansza = dostepny(forma.Img);
    // While the game runs, the board has no text.
    QCOMPARE(text(plansza), QString());
    forma.SbOdmowClick();
    const QStringList lines = text(plansza).split('\n');
    // Five lines: the verdict, two ranking places, the time and the rounds; a draw has no margin
    // line.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], "Remis!");
    // Tied players share one place, on one line.
    QCOMPARE(lines[1], "1. " + iso("Basia") + ", " + iso("Darek"));
    QCOMPARE(lines[2], "2. " + iso("Czarek"));
    // The game lasted under ten seconds, so only the time's last digit is left open.
    QVERIFY(lines[3].startsWith("Całkowity czas gry: 00:0"));
    QCOMPARE(lines[4], "Ilość rund: 4");
    // While the result is shown, the board offers no cells.
    QCOMPARE(plansza->childCount(), 0);

    // The next game's board takes the result's place, and its text with it.
    forma.NowaGra({"Basia", "Czarek"}, 2, 3, 3);
    QCOMPARE(text(plansza), QString());
}

void TestAccessibility::dialog()
{
    TFNowa nowa;
    QAccessibleInterface* okno = dostepny(&nowa);
    QCOMPARE(okno->role(), QAccessible::Dialog);
    QCOMPARE(okno->text(QAccessible::Name), "Nowa gra");
    QVERIFY(okno->state().modal);
    QCOMPARE(okno->indexOfChild(dostepny(nowa.Image1)), -1);
    // Eighteen children; the list below checks only some of them by name.
    QCOMPARE(okno->childCount(), 18);

    const QList<std::tuple<QWidget*, QAccessible::Role, QString>> expected{
        {nowa.sOK, QAccessible::Button, "Rozpocznij"},
        {nowa.sNo, QAccessible::Button, "Anuluj"},
        {nowa.sRodzaj1, QAccessible::Button, "Gracz 1: człowiek"},
        {nowa.sRodzaj2, QAccessible::Button, "Gracz 2: człowiek"},
        {nowa.sRodzaj3, QAccessible::Button, "Gracz 3: człowiek"},
        {nowa.sRodzaj4, QAccessible::Button, "Gracz 4: człowiek"},
        {nowa.SpinEdit1, QAccessible::SpinBox, "Szerokość planszy"},
        {nowa.SpinEdit2, QAccessible::SpinBox, "Wysokość planszy"},
        {nowa.Edit1, QAccessible::EditableText, "Imię gracza 1"},
        {nowa.Edit4, QAccessible::EditableText, "Imię gracza 4"},
        {nowa.CheckBox3, QAccessible::CheckBox, "Gracz 3 gra"},
        {nowa.CheckBox4, QAccessible::CheckBox, "Gracz 4 gra"},
    };
    for (const auto& [widget, role, name] : expected) {
        QAccessibleInterface* child = dostepny(widget);
        QVERIFY(okno->indexOfChild(child) >= 0);
        QCOMPARE(child->role(), role);
        QCOMPARE(child->text(QAccessible::Name), name);
    }
    QCOMPARE(actions(dostepny(nowa.sOK)), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(actions(dostepny(nowa.sRodzaj2)), QStringList{QAccessibleActionInterface::pressAction()});

    // A choice's Press steps it as a click does, and its name says the new choice; a
    // left-out player's choice is disabled and its Press does nothing.
    press(dostepny(nowa.sRodzaj2));
    // Two presses step the choice from "człowiek" to "komputer, średni".
    press(dostepny(nowa.sRodzaj2));
    QCOMPARE(dostepny(nowa.sRodzaj2)->text(QAccessible::Name), "Gracz 2: komputer, średni");
    // Player 3 is left out, so its choice is disabled and its Press leaves the name unchanged.
    QVERIFY(dostepny(nowa.sRodzaj3)->state().disabled);
    press(dostepny(nowa.sRodzaj3));
    QCOMPARE(dostepny(nowa.sRodzaj3)->text(QAccessible::Name), "Gracz 3: człowiek");
    // Only the two playing players' choices are returned.
    QCOMPARE(nowa.Rodzaje(), (std::vector<TRodzaj>{TRodzaj::Czlowiek, TRodzaj::Sredni}));

    // Each label names the field it stands by.
    const auto labelled = [&](QWidget* field) {
        QList<QObject*> labels;
        for (const auto& [iface, relation] : dostepny(field)->relations(QAccessible::Label))
            labels << iface->object();
        return labels;
    };
    QCOMPARE(labelled(nowa.SpinEdit1), QList<QObject*>{nowa.Label1});
    QCOMPARE(labelled(nowa.SpinEdit2), QList<QObject*>{nowa.Label2});
    QCOMPARE(labelled(nowa.Edit1), QList<QObject*>{nowa.Label4});

    // "Rozpocznij" follows the names, and its Press answers only while enabled.
    nowa.Edit2->setText("");
    QVERIFY(dostepny(nowa.sOK)->state().disabled);
    // open shows the dialog and returns at once, so its buttons can be pressed from here.
    nowa.open();
    press(dostepny(nowa.sOK));
    QVERIFY(nowa.isVisible());
    press(dostepny(nowa.sNo));
    QVERIFY(!nowa.isVisible());
    // "Anuluj" closes the dialog with the result mrNo.
    QCOMPARE(nowa.result(), mrNo);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
