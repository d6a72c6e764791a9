// The engine program's protocol: each row some lines to set the engine up, then one
// line and its answer. A refused line changes nothing.

#include "computer/Protokol.h"

#include <QtTest>

class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    // Each row runs its set-up lines, which must all be accepted, on a fresh engine. The test
    // line's answer must then match exactly, and whether the state changed must match `changes`.
    // An accepted answer starts with "=", a refused one with "?", and both end in an empty line.
    void line_data();
    void line();
    void genmoveDoesNotPlay();
    void aWholeGame();
};

void TestProtocol::line_data()
{
    QTest::addColumn<QStringList>("setUp");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("changes");

    const QStringList none;
    QTest::newRow("name") << none << "name" << "= Dorvel\n\n" << false;
    QTest::newRow("score at the start") << none << "score" << "= 0 0\n\n" << false;
    // score answers with one number per player, so after "players 4" there are four zeros.
    QTest::newRow("score of four") << QStringList{"players 4"} << "score" << "= 0 0 0 0\n\n" << false;
    // Tabs, spaces and a trailing carriage return are dropped, giving the same answer as plain
    // "name".
    QTest::newRow("tabs and a carriage return") << none << "\tname \r" << "= Dorvel\n\n" << false;
    // Empty lines, blank lines and lines starting with '#' get no answer at all, not even the
    // closing empty line.
    QTest::newRow("empty line: no answer") << none << "" << "" << false;
    QTest::newRow("blanks: no answer") << none << "  \t" << "" << false;
    QTest::newRow("comment: no answer") << none << "# name" << "" << false;
    QTest::newRow("boardsize") << none << "boardsize 15 3" << "=\n\n" << true;
    // Sizes out of 3 to 15, a missing size, a sign, and a number beyond any integer type all get
    // the same refusal.
    QTest::newRow("boardsize too small") << none << "boardsize 2 5" << "? boardsize takes two sizes from 3 to 15\n\n" << false;
    QTest::newRow("boardsize too large") << none << "boardsize 5 16" << "? boardsize takes two sizes from 3 to 15\n\n" << false;
    QTest::newRow("boardsize, one size") << none << "boardsize 5" << "? boardsize takes two sizes from 3 to 15\n\n" << false;
    QTest::newRow("boardsize, a sign") << none << "boardsize +5 5" << "? boardsize takes two sizes from 3 to 15\n\n" << false;
    QTest::newRow("boardsize, huge") << none << "boardsize 99999999999999999999999 5"
                                     << "? boardsize takes two sizes from 3 to 15\n\n" << false;
    QTest::newRow("players 1") << none << "players 1" << "? players takes a number from 2 to 4\n\n" << false;
    QTest::newRow("players 5") << none << "players 5" << "? players takes a number from 2 to 4\n\n" << false;
    QTest::newRow("players, a word") << none << "players two" << "? players takes a number from 2 to 4\n\n" << false;
    QTest::newRow("clear_board with more") << none << "clear_board now" << "? clear_board takes nothing\n\n" << false;
    QTest::newRow("play") << none << "play 1 7 7" << "=\n\n" << true;
    QTest::newRow("play out of turn") << none << "play 2 7 7" << "? player 1 is to move\n\n" << false;
    // Player 2 is to move after 1's move, so the refusal is about the point and not the turn.
    QTest::newRow("play twice on a point") << QStringList{"play 1 7 7"} << "play 2 7 7" << "? the point is not free\n\n" << false;
    // On a 5 x 5 board coordinates run 0 to 4, so x = 5 is off the board.
    QTest::newRow("play off the board") << QStringList{"boardsize 5 5"} << "play 1 5 0" << "? the point is off the board\n\n" << false;
    QTest::newRow("play, a negative x") << none << "play 1 -1 0" << "? the point is off the board\n\n" << false;
    // A player beyond the player count gets the general form error, not "player 1 is to move".
    QTest::newRow("play for player 3 of 2") << none << "play 3 0 0" << "? play takes a player and a point\n\n" << false;
    QTest::newRow("play, no point") << none << "play 1" << "? play takes a player and a point\n\n" << false;
    // Player 1's stones at (2, 1), (1, 2), (3, 2) and (2, 3) enclose (2, 2). Player 2, who is to
    // move after seven set-up moves, is refused that empty point.
    QTest::newRow("play into an area")
        << QStringList{"boardsize 5 5", "play 1 2 1", "play 2 0 0", "play 1 1 2", "play 2 0 1", "play 1 3 2",
                       "play 2 0 2", "play 1 2 3"}
        << "play 2 2 2" << "? the point is not free\n\n" << false;
    QTest::newRow("genmove out of turn") << none << "genmove 2" << "? player 1 is to move\n\n" << false;
    QTest::newRow("genmove, no player") << none << "genmove" << "? genmove takes a player\n\n" << false;
    // Player 2's stones at (2, 1) and (3, 1) are ringed by player 1 except at (2, 2), and level 2
    // picks that closing point. changes is false: genmove only answers.
    QTest::newRow("genmove the capture")
        << QStringList{"boardsize 6 5", "level 2", "play 1 2 0", "play 2 2 1", "play 1 3 0", "play 2 3 1",
                       "play 1 1 1", "play 2 5 4", "play 1 4 1", "play 2 0 4", "play 1 3 2", "play 2 5 3"}
        << "genmove 1" << "= 2 2\n\n" << false;
    // Nine moves fill the 3 x 3 board, and player 2, whose turn it is, gets no point.
    QTest::newRow("genmove, full board")
        << QStringList{"boardsize 3 3", "play 1 0 0", "play 2 1 0", "play 1 2 0", "play 2 0 1", "play 1 1 1",
                       "play 2 2 1", "play 1 0 2", "play 2 1 2", "play 1 2 2"}
        << "genmove 2" << "? no free point\n\n" << false;
    // The ring around player 2's stone at (2, 2) still lacks (2, 3), so nothing is scored yet. The
    // next row closes it with "play 1 2 3" and player 1's score becomes 10.
    QTest::newRow("score after a capture")
        << QStringList{"boardsize 5 5", "play 1 2 1", "play 2 2 2", "play 1 1 2", "play 2 0 0", "play 1 3 2"}
        << "score" << "= 0 0\n\n" << false;
    QTest::newRow("score after the ring closes")
        << QStringList{"boardsize 5 5", "play 1 2 1", "play 2 2 2", "play 1 1 2", "play 2 0 0", "play 1 3 2",
                       "play 2 4 4", "play 1 2 3"}
        << "score" << "= 10 0\n\n" << false;
    QTest::newRow("level 1") << none << "level 1" << "=\n\n" << true;
    QTest::newRow("level greedy") << none << "level greedy" << "=\n\n" << true;
    QTest::newRow("level random") << none << "level random" << "=\n\n" << true;
    // level accepts exactly 1, 2, 3, random or greedy; anything else, including no argument, is
    // refused.
    QTest::newRow("level 4") << none << "level 4" << "? level takes 1, 2, 3, random or greedy\n\n" << false;
    QTest::newRow("level, nothing") << none << "level" << "? level takes 1, 2, 3, random or greedy\n\n" << false;
    QTest::newRow("time_per_move") << none << "time_per_move 250" << "=\n\n" << true;
    QTest::newRow("time_per_move too long") << none << "time_per_move 3600001"
                                            << "? time_per_move takes milliseconds from 0 to 3600000\n\n" << false;
    // seed takes the full unsigned 64-bit range, and one more is refused rather than wrapped.
    QTest::newRow("seed, largest") << none << "seed 18446744073709551615" << "=\n\n" << true;
    QTest::newRow("seed, one more") << none << "seed 18446744073709551616"
                                    << "? seed takes a number from 0 to 18446744073709551615\n\n" << false;
    QTest::newRow("unknown") << none << "showboard" << "? unknown command\n\n" << false;
    // Commands are case-sensitive.
    QTest::newRow("wrong case") << none << "NAME" << "? unknown command\n\n" << false;
    QTest::newRow("quit") << none << "quit" << "=\n\n" << true;
    // After quit every command is refused, even one that changes nothing.
    QTest::newRow("after quit") << QStringList{"quit"} << "name" << "? the engine has quit\n\n" << false;
}

void TestProtocol::line()
{
    QFETCH(QStringList, setUp);
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(bool, changes);

    TProtokol protokol;
    protokol.UstawLimitRozgrywek(3000);
    for (const QString& setUpLine : setUp)
        QVERIFY2(protokol.Odpowiedz(setUpLine.toStdString()).starts_with("="), qPrintable(setUpLine));
    // Taken after set-up, so only the line under test decides `changes`.
    const TProtokol::TStan before = protokol.Stan();
    QCOMPARE(QString::fromStdString(protokol.Odpowiedz(line.toStdString())), answer);
    QCOMPARE(protokol.Stan() != before, changes);
}

// genmove must leave the state untouched, and the point it names must be free for that player. For
// "= 3 4\n\n", substr(1, 7 - 3) gives " 3 4", so the next line is "play 1 3 4".
void TestProtocol::genmoveDoesNotPlay()
{
    TProtokol protokol;
    protokol.UstawLimitRozgrywek(200);
    const TProtokol::TStan before = protokol.Stan();
    const std::string answer = protokol.Odpowiedz("genmove 1");
    QVERIFY(answer.starts_with("= "));
    QVERIFY(protokol.Stan() == before);
    // The answer is a free point that the player may then play.
    QCOMPARE(protokol.Odpowiedz("play 1" + answer.substr(1, answer.size() - 3)), std::string("=\n\n"));
}

// Two engines, the greedy player and łatwy, play a 7 x 7 game to the full board
// through the protocol alone, as the arena does.
void TestProtocol::aWholeGame()
{
    // Each move is generated by the mover's engine only, but played on both, so both boards stay
    // in step.
    TProtokol a, b;
    for (TProtokol* p : {&a, &b})
        QCOMPARE(p->Odpowiedz("boardsize 7 7"), std::string("=\n\n"));
    QCOMPARE(a.Odpowiedz("level greedy"), std::string("=\n\n"));
    QCOMPARE(b.Odpowiedz("level 1"), std::string("=\n\n"));
    int moves = 0;
    // 3 - mover alternates 1 and 2.
    for (int mover = 1;; mover = 3 - mover) {
        TProtokol& engine = mover == 1 ? a : b;
        const std::string answer = engine.Odpowiedz("genmove " + std::to_string(mover));
        if (answer == "? no free point\n\n")
            break;
        QVERIFY2(answer.starts_with("= "), answer.c_str());
        const std::string play = "play " + std::to_string(mover) + answer.substr(1, answer.size() - 3);
        QCOMPARE(a.Odpowiedz(play), std::string("=\n\n"));
        QCOMPARE(b.Odpowiedz(play), std::string("=\n\n"));
        // A 7 x 7 board has 49 points, so more accepted moves than that would mean a point was
        // taken twice. This check also ends a loop that never reaches "no free point".
        QVERIFY(++moves <= 49);
    }
    QVERIFY(moves > 0);
    QCOMPARE(a.Odpowiedz("score"), b.Odpowiedz("score"));
    // Both engines must agree on the score and on the board itself.
    QVERIFY(a.Stan().Plansza == b.Stan().Plansza);
}

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
