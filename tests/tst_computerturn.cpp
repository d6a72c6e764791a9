// The computer's turn in the real main window: whole games of computers to the full
// board, checked move by move against the rules replayed alone; the board refusing
// presses while a computer is to move; the computer's dot held back for its time;
// answers for a game that has changed since dropped; and a stop during a search
// leaving no thread behind.

#include "BoardPresses.h"
#include "Invariants.h"
#include "Threads.h"
#include "computer/Mysliciel.h"
#include "pictures/ScorePanel.h"
#include "ui/controls/FlatButton.h"
#include "ui/windows/NewGameDialog.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <functional>

using namespace boardtext;
using FormaAction = std::function<void(TForma&)>;
Q_DECLARE_METATYPE(FormaAction)

namespace {

using R = TRodzaj;

bool anyFree(const TGra& gra)
{
    for (std::size_t x = 0; x < gra.Plansza.size(); ++x)
        for (std::size_t y = 0; y < gra.Plansza[x].size(); ++y)
            if (gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0)
                return true;
    return false;
}

// The dots on the board, counted.
int dots(const TGra& gra)
{
    int n = 0;
    for (const auto& column : gra.Plansza)
        for (const std::uint8_t owner : column)
            n += owner != 0;
    return n;
}

struct Windows {
    TForma Forma;
    TFNowa FNowa{&Forma};
    Windows() { Forma.FNowa = &FNowa; }

    // A new game through the dialog, as a player starts one: the board's size, and
    // each player's choice clicked until it shows `rodzaje`' kind.
    void start(QSize board, const std::vector<TRodzaj>& rodzaje)
    {
        FNowa.CheckBox3->setChecked(rodzaje.size() > 2);
        FNowa.CheckBox4->setChecked(rodzaje.size() > 3);
        FNowa.SpinEdit1->setValue(board.width());
        FNowa.SpinEdit2->setValue(board.height());
        const QList<FlatButton*> choices{FNowa.sRodzaj1, FNowa.sRodzaj2, FNowa.sRodzaj3,
                                         FNowa.sRodzaj4};
        QTimer::singleShot(0, &FNowa, [this, rodzaje, choices] {
            for (std::size_t k = 0; k < rodzaje.size(); ++k)
                while (FNowa.Rodzaje().size() > k && FNowa.Rodzaje()[k] != rodzaje[k])
                    QTest::mouseClick(choices[int(k)], Qt::LeftButton);
            QTest::mouseClick(FNowa.sOK, Qt::LeftButton);
        });
        Forma.SbNowaClick();
    }
};

// The centre of `point` in the board image.
QPoint pixelOf(const TForma& forma, QPoint point)
{
    return forma.Img->pictureOffset() + point * CellSize + QPoint(CellCentre, CellCentre);
}

} // namespace

class TestComputerTurn : public QObject {
    Q_OBJECT

private slots:
    void wholeGameOfComputers_data();
    void wholeGameOfComputers();
    void boardRefusesPressesWhileComputerMoves();
    void dotWaitsForItsTime();
    void staleAnswerDropped_data();
    void staleAnswerDropped();
    void stopDuringSearchLeavesNothing_data();
    void stopDuringSearchLeavesNothing();
    void peopleAloneNeverMakeTheThinker();
};

void TestComputerTurn::wholeGameOfComputers_data()
{
    QTest::addColumn<QSize>("board");
    QTest::addColumn<std::vector<TRodzaj>>("rodzaje");
    QTest::newRow("two łatwy, 5 x 5") << QSize(5, 5) << std::vector<R>{R::Latwy, R::Latwy};
    QTest::newRow("średni against łatwy, 6 x 4") << QSize(6, 4) << std::vector<R>{R::Sredni, R::Latwy};
    QTest::newRow("three, 7 x 5") << QSize(7, 5) << std::vector<R>{R::Latwy, R::Sredni, R::Latwy};
    QTest::newRow("four łatwy, 6 x 6")
        << QSize(6, 6) << std::vector<R>{R::Latwy, R::Latwy, R::Latwy, R::Latwy};
    QTest::newRow("four with trudny, 4 x 3")
        << QSize(4, 3) << std::vector<R>{R::Trudny, R::Latwy, R::Sredni, R::Latwy};
    QTest::newRow("two łatwy, 15 x 15") << QSize(15, 15) << std::vector<R>{R::Latwy, R::Latwy};
}

// Every move of the computers, as the window plays it, is played again on a game of
// the rules alone: after each, the window's grids, scores, mover and rounds are the
// replay's, its board picture shows its grids glyph for glyph, and its panel is the
// replay's panel.
void TestComputerTurn::wholeGameOfComputers()
{
    QFETCH(QSize, board);
    QFETCH(std::vector<TRodzaj>, rodzaje);

    Windows w;
    TForma& forma = w.Forma;
    forma.OpoznienieKomputera = 0;
    const QStringList before = threads::ids();
    w.start(board, rodzaje);
    QVERIFY(forma.Gra.GraTrwa);
    QVERIFY(forma.SbOdmow->isEnabled());
    QVERIFY(forma.Mysliciel);

    TGra replay;
    replay.NowaGra(w.FNowa.Imiona(), int(rodzaje.size()), board.width(), board.height(), 0);
    invariants::Snapshot snapshot = invariants::snapshot(replay);
    int moves = 0;
    QString fault;
    // Connected after the window's own: it runs once the window has played the move.
    connect(forma.Mysliciel, &TMysliciel::Ruch, this, [&](QPoint punkt, std::uint64_t) {
        if (!fault.isEmpty())
            return;
        ++moves;
        const QString at = QString("move %1 at (%2, %3): ").arg(moves).arg(punkt.x()).arg(punkt.y());
        if (replay.PlanszaZ(punkt) != 0 || replay.ObszarZ(punkt) != 0) {
            fault = at + "not a free point";
            return;
        }
        play(replay, punkt);
        if (forma.Gra.Plansza != replay.Plansza || forma.Gra.Obszar != replay.Obszar)
            fault = at + "the grids differ";
        else if (forma.Gra.Aktualny != replay.Aktualny || forma.Gra.LiczbaRund != replay.LiczbaRund)
            fault = at + "the mover or the rounds differ";
        else if (!std::equal(forma.Gra.Gracze.begin(), forma.Gra.Gracze.end(), replay.Gracze.begin(),
                             [](const TGracz& a, const TGracz& b) {
                                 return a.Imie == b.Imie && a.Punkty == b.Punkty;
                             }))
            fault = at + "the players differ";
        else if (forma.ImGr->picture() != scorePanelPicture(replay.Gracze, replay.Aktualny, true))
            fault = at + "the panel differs";
        else
            fault = invariants::checkInvariants(replay, forma.Img->picture(), snapshot, true);
        if (!fault.isEmpty() && !fault.startsWith("move"))
            fault = at + fault;
        snapshot = invariants::snapshot(replay);
    });

    QVERIFY(QTest::qWaitFor([&] { return !fault.isEmpty() || !anyFree(replay); }, 240000));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(moves, dots(replay));

    // The full board asks for nothing more: no thread thinks (the last worker, its
    // answer sent, ends by itself), no answer is on its way, and the game waits for
    // "Zakończ grę".
    QTRY_COMPARE_WITH_TIMEOUT(threads::workingSince(before), QStringList(), 20000);
    threads::drainPostedEvents();
    QCOMPARE(dots(forma.Gra), moves);
    QVERIFY(forma.Gra.GraTrwa);
    QVERIFY(forma.SbOdmow->isEnabled());
    QTest::mouseClick(forma.SbOdmow, Qt::LeftButton);
    QVERIFY(!forma.Gra.GraTrwa);
    QVERIFY(forma.SbNowa->isEnabled());
}

void TestComputerTurn::boardRefusesPressesWhileComputerMoves()
{
    TForma forma;
    forma.OpoznienieKomputera = 0;
    forma.Rodzaje = {R::Czlowiek, R::Sredni};
    forma.NowaGra(names, 2, 5, 5);
    QVERIFY(!forma.Mysliciel);
    play(forma, {2, 2});
    QCOMPARE(int(forma.Gra.Aktualny), 2);
    QVERIFY(forma.Mysliciel);
    QSignalSpy answers(forma.Mysliciel, &TMysliciel::Ruch);

    // Presses of every button, and a screen reader's press, are all refused.
    const TSiatka plansza = forma.Gra.Plansza;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        const QPoint at = pixelOf(forma, {0, 0});
        forma.ImgMouseDown(button, {}, at.x(), at.y());
    }
    forma.NacisnijPunkt({4, 4});
    QCOMPARE(forma.Gra.Plansza, plansza);
    QCOMPARE(int(forma.Gra.Aktualny), 2);
    // The panel shows the computer to move, as it shows a person.
    QCOMPARE(forma.ImGr->picture(), scorePanelPicture(forma.Gra.Gracze, 2, true));

    QVERIFY(answers.wait(20000));
    QCOMPARE(dots(forma.Gra), 2);
    QCOMPARE(int(forma.Gra.Aktualny), 1);
    const QPoint answer = answers.at(0).at(0).toPoint();
    QCOMPARE(int(forma.Gra.PlanszaZ(answer)), 2);
    // The person's turn again: a press is a move.
    const QPoint free = answer == QPoint(0, 0) ? QPoint(4, 4) : QPoint(0, 0);
    play(forma, free);
    QCOMPARE(int(forma.Gra.PlanszaZ(free)), 1);
}

void TestComputerTurn::dotWaitsForItsTime()
{
    // Held back far longer than any search takes: the answer waits with its timer.
    TForma forma;
    forma.OpoznienieKomputera = 3600 * 1000;
    forma.Rodzaje = {R::Latwy, R::Czlowiek};
    forma.NowaGra(names, 2, 4, 4);
    QSignalSpy answers(forma.Mysliciel, &TMysliciel::Ruch);
    QVERIFY(answers.wait(20000));
    QVERIFY(forma.ZwlokaKomputera.isActive());
    QVERIFY(forma.ZwlokaKomputera.isSingleShot());
    QVERIFY(forma.ZwlokaKomputera.interval() <= forma.OpoznienieKomputera);
    QCOMPARE(dots(forma.Gra), 0);
    QCOMPARE(int(forma.Gra.Aktualny), 1);
    play(forma, {0, 0});
    QCOMPARE(dots(forma.Gra), 0);

    // Its time up, the dot is the answer's.
    forma.ZwlokaKomputera.start(0);
    QTRY_COMPARE(dots(forma.Gra), 1);
    QCOMPARE(int(forma.Gra.PlanszaZ(answers.at(0).at(0).toPoint())), 1);
    QCOMPARE(int(forma.Gra.Aktualny), 2);
    QVERIFY(!forma.ZwlokaKomputera.isActive());
}

void TestComputerTurn::staleAnswerDropped_data()
{
    // Each change made while the computer (player 2) thinks about its move on a 5 x 5
    // board; its answer, given for the game before the change, then arrives.
    QTest::addColumn<FormaAction>("change");
    QTest::addColumn<bool>("running");
    QTest::newRow("its own move, played") << FormaAction([](TForma& f) {
        QSignalSpy answers(f.Mysliciel, &TMysliciel::Ruch);
        QVERIFY(answers.wait(20000));
        QCOMPARE(int(f.Gra.Aktualny), 1);
    }) << true;
    QTest::newRow("Przerwij grę") << FormaAction([](TForma& f) { f.SbPrzerwijClick(); }) << false;
    QTest::newRow("Zakończ grę") << FormaAction([](TForma& f) { f.SbOdmowClick(); }) << false;
    QTest::newRow("a new game") << FormaAction([](TForma& f) {
        f.Rodzaje = {R::Czlowiek, R::Latwy};
        f.NowaGra(names, 2, 5, 5);
    }) << true;
    QTest::newRow("the answer waiting, then Przerwij grę")
        << FormaAction([](TForma& f) {
               f.OpoznienieKomputera = 3600 * 1000;
               QSignalSpy answers(f.Mysliciel, &TMysliciel::Ruch);
               QVERIFY(answers.wait(20000));
               QVERIFY(f.ZwlokaKomputera.isActive());
               f.SbPrzerwijClick();
               QVERIFY(!f.ZwlokaKomputera.isActive());
           })
        << false;
}

void TestComputerTurn::staleAnswerDropped()
{
    QFETCH(FormaAction, change);
    QFETCH(bool, running);

    TForma forma;
    forma.OpoznienieKomputera = 0;
    forma.Rodzaje = {R::Czlowiek, R::Latwy};
    forma.NowaGra(names, 2, 5, 5);
    play(forma, {2, 2});
    const std::uint64_t asked = forma.Pokolenie;
    change(forma);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(forma.Pokolenie != asked);
    const TSiatka plansza = forma.Gra.Plansza;
    const std::uint8_t mover = forma.Gra.Aktualny;

    // The stale answer, for a free point, arrives as the thinker sends it: nothing.
    emit forma.Mysliciel->Ruch({0, 0}, asked);
    threads::drainPostedEvents();
    QCOMPARE(forma.Gra.GraTrwa, running);
    QCOMPARE(forma.Gra.Plansza, plansza);
    QCOMPARE(forma.Gra.Aktualny, mover);
    QVERIFY(!forma.ZwlokaKomputera.isActive());
}

void TestComputerTurn::stopDuringSearchLeavesNothing_data()
{
    QTest::addColumn<FormaAction>("stop");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Przerwij grę") << FormaAction([](TForma& f) {
        QTest::mouseClick(f.SbPrzerwij, Qt::LeftButton);
    }) << false;
    QTest::newRow("Zakończ grę") << FormaAction([](TForma& f) {
        QTest::mouseClick(f.SbOdmow, Qt::LeftButton);
    }) << false;
    QTest::newRow("the close button") << FormaAction([](TForma& f) {
        QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    }) << true;
    QTest::newRow("closed by the window system") << FormaAction([](TForma& f) {
        f.windowHandle()->close();
    }) << true;
}

// Trudny thinks about a move of four on 15 x 15 until stopped, so it is caught
// thinking on any machine; the stop joins the worker at once, and no move follows.
void TestComputerTurn::stopDuringSearchLeavesNothing()
{
    QFETCH(FormaAction, stop);
    QFETCH(bool, closes);

    TForma forma;
    forma.OpoznienieKomputera = 0;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    const QStringList before = threads::ids();
    forma.Rodzaje = {R::Trudny, R::Trudny, R::Trudny, R::Czlowiek};
    forma.UzgodnijPrzyciski(true);
    forma.NowaGra(names, 4, 15, 15);
    for (const QPoint p : {QPoint(7, 7), QPoint(8, 8), QPoint(6, 8), QPoint(7, 9)})
        forma.ZaznaczKropke(std::uint8_t(p.x() % 4 + 1), p.x(), p.y(), 0);
    // The first turn makes the thinker; asked again, it thinks for an hour.
    forma.TuraKomputera();
    forma.Mysliciel->UstawCzasNaRuch(std::chrono::hours(1));
    forma.TuraKomputera();
    QSignalSpy answers(forma.Mysliciel, &TMysliciel::Ruch);
    const QString worker = threads::runningWorker(before);
    QVERIFY(!worker.isEmpty());

    // Painting the window may start Qt's own pool of threads; the worker is gone.
    stop(forma);
    QVERIFY(!threads::workingSince(before).contains(worker));
    threads::drainPostedEvents();
    QCOMPARE(answers.count(), 0);
    QCOMPARE(forma.isVisible(), !closes);
    QCOMPARE(forma.Gra.GraTrwa, closes);
    QCOMPARE(dots(forma.Gra), closes ? 4 : 0);
}

void TestComputerTurn::peopleAloneNeverMakeTheThinker()
{
    Windows w;
    w.start({3, 3}, {R::Czlowiek, R::Czlowiek, R::Czlowiek});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            play(w.Forma, {x, y});
    QCOMPARE(dots(w.Forma.Gra), 9);
    QVERIFY(!w.Forma.Mysliciel);
    QVERIFY(!w.Forma.ZwlokaKomputera.isActive());
}

QTEST_MAIN(TestComputerTurn)
#include "tst_computerturn.moc"
