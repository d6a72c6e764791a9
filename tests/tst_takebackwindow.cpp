// Taking moves back in the main window: "Cofnij ruch" takes back the last move, the
// board and the score panel then show pixel for pixel what the same position played
// afresh shows, the button is offered only while there is a move to take back, and
// with computers playing a press goes back to a person's move.

#include "BoardPresses.h"
#include "ui/controls/FlatButton.h"
#include "ui/windows/NewGameDialog.h"

#include <QCursor>
#include <QtTest>

using namespace boardtext;

Q_DECLARE_METATYPE(QList<QPoint>)

class TestTakeBackWindow : public QObject {
    Q_OBJECT

private slots:
    void asPlayedAfresh_data();
    void asPlayedAfresh();
    void buttonFollowsTheGame();
    void aPressOnTheButtonTakesBack();
    void theCursorFollows();
    void backToAPersonsMove_data();
    void backToAPersonsMove();
};

namespace {

struct Windows {
    TForma Forma;
    TFNowa FNowa{&Forma};
    Windows() { Forma.FNowa = &FNowa; }

    // "Rozpocznij nową", then "Rozpocznij" in the dialog.
    void newGame()
    {
        QTimer::singleShot(0, FNowa.sOK, [this] { QTest::mouseClick(FNowa.sOK, Qt::LeftButton); });
        QTest::mouseClick(Forma.SbNowa, Qt::LeftButton);
    }
};

const QStringList Names{"Ala", "Olek", "Ela", "Iza"};

QList<int> scores(const TForma& forma)
{
    QList<int> punkty;
    for (const TGracz& gracz : forma.Gra.Gracze)
        punkty << gracz.Punkty;
    return punkty;
}

// The first pixel where two pictures differ, for a failure's message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QString("sizes %1 x %2 and %3 x %4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("pixel (%1, %2): %3 and %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}

} // namespace

void TestTakeBackWindow::asPlayedAfresh_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QStringList>("made");  // the board after the moves
    QTest::addColumn<int>("takeBacks");
    QTest::addColumn<QStringList>("after"); // and after the take-backs
    QTest::addColumn<QList<int>>("scoresAfter");
    QTest::addColumn<int>("mover");
    QTest::addColumn<int>("rounds");

    // Ala rings Olek's dot at (2, 2) with her fourth dot, (2, 3).
    const QList<QPoint> capture{{2, 1}, {2, 2}, {1, 2}, {0, 0}, {3, 2}, {4, 4}, {2, 3}};
    QTest::newRow("a capture")
        << 2 << QSize(5, 5) << capture
        << QStringList{"2. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. 2."}
        << 1
        << QStringList{"2. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 1. ..",
                       ".. .. .. .. ..",
                       ".. .. .. .. 2."}
        << QList<int>{0, 0} << 1 << 3;
    // The captured dot was drawn over the live one in play, and drawn alone after the
    // take-back: the pictures still agree.
    QTest::newRow("moves after a capture")
        << 2 << QSize(5, 5) << (QList<QPoint>(capture) << QPoint(0, 4) << QPoint(4, 0))
        << QStringList{"2. .. .. .. 1.",
                       ".. .. 1. .. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       "2. .. .. .. 2."}
        << 2
        << QStringList{"2. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. 2."}
        << QList<int>{10, 0} << 2 << 3;
    QTest::newRow("an area")
        << 2 << QSize(5, 5)
        << QList<QPoint>{{2, 1}, {0, 0}, {1, 2}, {4, 4}, {2, 3}, {0, 4}, {3, 2}}
        << QStringList{"2. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. .1 1. ..",
                       ".. .. 1. .. ..",
                       "2. .. .. .. 2."}
        << 1
        << QStringList{"2. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. .. .. ..",
                       ".. .. 1. .. ..",
                       "2. .. .. .. 2."}
        << QList<int>{0, 0} << 1 << 3;
    // Three players: the third's move ends a round, and taking it back takes the round.
    QTest::newRow("the rounds")
        << 3 << QSize(4, 3)
        << QList<QPoint>{{1, 0}, {3, 0}, {1, 1}, {0, 1}, {3, 1}, {0, 0}}
        << QStringList{"3. 1. .. 2.",
                       "1. 3. .. 2.",
                       ".. .. .. .."}
        << 1
        << QStringList{".. 1. .. 2.",
                       "1. 3. .. 2.",
                       ".. .. .. .."}
        << QList<int>{0, 0, 0} << 3 << 1;
    QTest::newRow("back to the start")
        << 4 << QSize(3, 4)
        << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {0, 3}, {2, 0}}
        << QStringList{"1. .. 1.",
                       ".. 2. ..",
                       ".. .. 3.",
                       "4. .. .."}
        << 5
        << QStringList{".. .. ..",
                       ".. .. ..",
                       ".. .. ..",
                       ".. .. .."}
        << QList<int>{0, 0, 0, 0} << 1 << 0;
}

void TestTakeBackWindow::asPlayedAfresh()
{
    QFETCH(int, players);
    QFETCH(QSize, board);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QStringList, made);
    QFETCH(int, takeBacks);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, scoresAfter);
    QFETCH(int, mover);
    QFETCH(int, rounds);

    TForma forma;
    forma.NowaGra(Names, players, board.width(), board.height());
    forma.UzgodnijPrzyciski(true);
    const double start = forma.Gra.CzasStartu;
    for (const QPoint move : moves)
        play(forma, move);
    QCOMPARE(text(forma), made);
    for (int i = 0; i < takeBacks; ++i)
        QVERIFY(forma.CofnijRuch());

    QCOMPARE(text(forma), after);
    QCOMPARE(scores(forma), scoresAfter);
    QCOMPARE(int(forma.Gra.Aktualny), mover);
    QCOMPARE(forma.Gra.LiczbaRund, rounds);
    QCOMPARE(forma.Gra.CzasStartu, start);

    // The same position, played afresh in another window.
    TForma afresh;
    afresh.NowaGra(Names, players, board.width(), board.height());
    afresh.UzgodnijPrzyciski(true);
    for (const QPoint move : moves.first(moves.size() - takeBacks))
        play(afresh, move);
    QCOMPARE(text(afresh), after);
    QVERIFY2(forma.Img->picture() == afresh.Img->picture(),
             qPrintable("the board: " + firstDifference(forma.Img->picture(), afresh.Img->picture())));
    QVERIFY2(forma.ImGr->picture() == afresh.ImGr->picture(),
             qPrintable("the panel: " + firstDifference(forma.ImGr->picture(), afresh.ImGr->picture())));
    // And as the windows show them, the buttons included.
    const QImage shown = forma.grab().toImage(), shownAfresh = afresh.grab().toImage();
    QVERIFY2(shown == shownAfresh, qPrintable("the window: " + firstDifference(shown, shownAfresh)));
    QCOMPARE(forma.SbCofnij->isEnabled(), takeBacks < moves.size());
}

void TestTakeBackWindow::buttonFollowsTheGame()
{
    Windows w;
    TForma& forma = w.Forma;
    QVERIFY(!forma.SbCofnij->isEnabled());

    w.newGame();
    QVERIFY(forma.Gra.GraTrwa);
    QVERIFY(!forma.SbCofnij->isEnabled());
    play(forma, {1, 1});
    QVERIFY(forma.SbCofnij->isEnabled());
    play(forma, {2, 2});
    QVERIFY(forma.CofnijRuch());
    QVERIFY(forma.SbCofnij->isEnabled());
    QVERIFY(forma.CofnijRuch());
    // Back at the start: nothing is left to take back.
    QVERIFY(!forma.SbCofnij->isEnabled());
    QVERIFY(!forma.CofnijRuch());
    // A refused press (a taken point) is no move to take back.
    play(forma, {3, 3});
    play(forma, {3, 3});
    QCOMPARE(forma.Gra.Historia.size(), 1u);
    QVERIFY(forma.SbCofnij->isEnabled());

    QTest::mouseClick(forma.SbOdmow, Qt::LeftButton);
    QVERIFY(!forma.Gra.GraTrwa);
    QVERIFY(!forma.SbCofnij->isEnabled());
    // The result screen stays: a take-back has no game to work on.
    const QImage result = forma.Img->picture().copy();
    QVERIFY(!forma.CofnijRuch());
    forma.SbCofnijClick();
    QCOMPARE(forma.Img->picture(), result);

    // A new game starts with nothing to take back, and an abort leaves nothing.
    w.newGame();
    QVERIFY(!forma.SbCofnij->isEnabled());
    play(forma, {0, 0});
    QVERIFY(forma.SbCofnij->isEnabled());
    QTest::mouseClick(forma.SbPrzerwij, Qt::LeftButton);
    QVERIFY(!forma.SbCofnij->isEnabled());
    QVERIFY(forma.Img->picture().isNull());
}

void TestTakeBackWindow::aPressOnTheButtonTakesBack()
{
    Windows w;
    TForma& forma = w.Forma;
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    w.newGame();
    play(forma, {4, 4});
    play(forma, {5, 5});
    QTest::mouseClick(forma.SbCofnij, Qt::LeftButton);
    QCOMPARE(int(forma.Gra.PlanszaZ({5, 5})), 0);
    QCOMPARE(int(forma.Gra.PlanszaZ({4, 4})), 1);
    QCOMPARE(int(forma.Gra.Aktualny), 2);
    QTest::mouseClick(forma.SbCofnij, Qt::LeftButton);
    QCOMPARE(int(forma.Gra.PlanszaZ({4, 4})), 0);
    QCOMPARE(int(forma.Gra.Aktualny), 1);
    QVERIFY(!forma.SbCofnij->isEnabled());

    // Disabled, the button passes the press to the window and nothing changes.
    play(forma, {6, 6});
    play(forma, {7, 7});
    QVERIFY(forma.CofnijRuch());
    QVERIFY(forma.CofnijRuch());
    QTest::mouseClick(forma.SbCofnij, Qt::LeftButton);
    QCOMPARE(int(forma.Gra.Aktualny), 1);
    QVERIFY(forma.Gra.Historia.empty());
}

void TestTakeBackWindow::theCursorFollows()
{
    TForma forma;
    forma.NowaGra(Names, 2, 5, 5);
    forma.show();
    QVERIFY(QTest::qWaitForWindowExposed(&forma));
    // The pointer rests on point (1, 1) of the board while the button is pressed by
    // other means (a screen reader's Press, the button seen under another window).
    const QPoint over = forma.Img->pictureOffset() + QPoint(CellSize + CellCentre, CellSize + CellCentre);
    QCursor::setPos(forma.Img->mapToGlobal(over));
    if (forma.Img->mapFromGlobal(QCursor::pos()) != over)
        QSKIP("this platform does not move the pointer");
    play(forma, {0, 0});
    play(forma, {1, 1});
    forma.UzgodnijKursor(over.x(), over.y());
    QCOMPARE(forma.Img->cursorShape(), Qt::ForbiddenCursor);
    QVERIFY(forma.CofnijRuch());
    QCOMPARE(forma.Img->cursorShape(), Qt::ArrowCursor);
    QCOMPARE(forma.Img->cursor().shape(), Qt::ArrowCursor);
}

void TestTakeBackWindow::backToAPersonsMove_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QList<int>>("computers");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("left"); // moves left after one press

    QTest::newRow("nobody is a computer") << 2 << QList<int>{} << 5 << 4;
    QTest::newRow("the computer replied") << 2 << QList<int>{2} << 4 << 2;
    QTest::newRow("two computers replied") << 3 << QList<int>{2, 3} << 6 << 3;
    QTest::newRow("a computer between people") << 3 << QList<int>{2} << 5 << 3;
    QTest::newRow("the computer moved first") << 2 << QList<int>{1} << 3 << 1;
    QTest::newRow("the computer's first move alone") << 2 << QList<int>{1} << 1 << 0;
    QTest::newRow("computers alone, to the start") << 2 << QList<int>{1, 2} << 4 << 0;
}

void TestTakeBackWindow::backToAPersonsMove()
{
    QFETCH(int, players);
    QFETCH(QList<int>, computers);
    QFETCH(int, moves);
    QFETCH(int, left);

    TForma forma;
    forma.NowaGra(Names, players, 6, 6);
    forma.UzgodnijPrzyciski(true);
    std::vector<TStan> states;
    for (int i = 0; i < moves; ++i) {
        states.push_back(forma.Gra.Stan());
        play(forma, {i % 6, i / 6});
    }
    // The seats become computers only now, so that the mouse could play them all.
    for (int k = 1; k <= players; ++k)
        forma.Rodzaje.push_back(computers.contains(k) ? TRodzaj::Latwy : TRodzaj::Czlowiek);
    forma.SbCofnijClick();
    QCOMPARE(int(forma.Gra.Historia.size()), left);
    QVERIFY(forma.Gra.Stan() == states[left]);
    // A person is to move, unless no move was left to take back.
    QVERIFY(left == 0 || !computers.contains(forma.Gra.Aktualny));
}

QTEST_MAIN(TestTakeBackWindow)
#include "tst_takebackwindow.moc"
