// dorvel-flatmc: a second computer player for the arena (bench/arena.py), built apart
// from computer/ so that it shares none of its code or ideas beyond the rules: flat
// Monte Carlo on the rules of game/ (TGra), with no tree and no fast board. It spends
// its time per move on random playouts to the full board after each candidate move,
// chosen by UCB1, and plays the candidate that was tried most. A playout scores 1 for
// the mover's sole first place, a half for a shared one.
//
// It speaks the engine's protocol as far as the arena needs: boardsize W H, players N,
// seed S, level (ignored), time_per_move MS, clear_board, play P X Y, genmove P,
// score, name, quit.

#include "game/Game.h"

#include <QStringList>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Board {
    int width = 15, height = 15, players = 2;
    TGra game;

    void clear()
    {
        game = TGra();
        game.NowaGra({"1", "2", "3", "4"}, players, width, height, 0);
    }
    bool free(const TGra& g, int x, int y) const { return g.Plansza[x][y] == 0 && g.Obszar[x][y] == 0; }
};

// The move of the player to move, by the rules as the window plays them.
void play(TGra& g, int x, int y)
{
    TZmiana change;
    g.ZaznaczKropke(g.Aktualny, x, y, 0, change);
    g.Zdobyl(x, y);
    g.NastepnyGracz();
}

std::vector<QPoint> freePoints(const Board& b, const TGra& g)
{
    std::vector<QPoint> points;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            if (b.free(g, x, y))
                points.push_back({x, y});
    return points;
}

// Free points within two of a dot: where moves matter. All free points on an empty
// board.
std::vector<QPoint> candidates(const Board& b)
{
    std::vector<QPoint> near;
    for (const QPoint p : freePoints(b, b.game)) {
        bool dot = false;
        for (int dx = -2; dx <= 2 && !dot; ++dx)
            for (int dy = -2; dy <= 2 && !dot; ++dy) {
                const int x = p.x() + dx, y = p.y() + dy;
                dot = x >= 0 && y >= 0 && x < b.width && y < b.height && b.game.Plansza[x][y] != 0;
            }
        if (dot)
            near.push_back(p);
    }
    return near.empty() ? freePoints(b, b.game) : near;
}

double outcome(const TGra& g, int player)
{
    const int mine = g.Gracze[player - 1].Punkty;
    int best = 0, atBest = 0;
    for (const TGracz& p : g.Gracze) {
        if (p.Punkty > best) {
            best = p.Punkty;
            atBest = 0;
        }
        atBest += p.Punkty == best;
    }
    if (mine < best)
        return 0;
    return atBest == 1 ? 1 : 0.5;
}

double playout(const Board& b, QPoint first, int player, std::mt19937_64& random)
{
    TGra g = b.game;
    play(g, first.x(), first.y());
    std::vector<QPoint> points = freePoints(b, g);
    while (!points.empty()) {
        const std::size_t k = random() % points.size();
        const QPoint p = points[k];
        points[k] = points.back();
        points.pop_back();
        if (b.free(g, p.x(), p.y()))
            play(g, p.x(), p.y());
    }
    return outcome(g, player);
}

std::optional<QPoint> choose(const Board& b, std::chrono::milliseconds time, std::mt19937_64& random)
{
    const std::vector<QPoint> moves = candidates(b);
    if (moves.empty())
        return std::nullopt;
    std::vector<double> sum(moves.size(), 0);
    std::vector<int> tries(moves.size(), 0);
    const int player = b.game.Aktualny;
    const auto end = std::chrono::steady_clock::now() + time;
    int total = 0;
    do {
        std::size_t pick = 0;
        double bestValue = -1;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const double value = tries[k] == 0
                ? 1e9 - double(k)
                : sum[k] / tries[k] + 0.7 * std::sqrt(std::log(double(total)) / tries[k]);
            if (value > bestValue) {
                bestValue = value;
                pick = k;
            }
        }
        sum[pick] += playout(b, moves[pick], player, random);
        ++tries[pick];
        ++total;
    } while (std::chrono::steady_clock::now() < end);
    std::size_t most = 0;
    for (std::size_t k = 1; k < moves.size(); ++k)
        if (tries[k] > tries[most])
            most = k;
    return moves[most];
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    Board board;
    board.clear();
    std::mt19937_64 random(1);
    std::chrono::milliseconds time(1000);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string answer = "=";
        if (command == "boardsize") {
            words >> board.width >> board.height;
            board.clear();
        } else if (command == "players") {
            words >> board.players;
            board.clear();
        } else if (command == "clear_board") {
            board.clear();
        } else if (command == "seed") {
            std::uint64_t seed = 1;
            words >> seed;
            random.seed(seed);
        } else if (command == "time_per_move") {
            long ms = 1000;
            words >> ms;
            time = std::chrono::milliseconds(ms);
        } else if (command == "play") {
            int player = 0, x = 0, y = 0;
            words >> player >> x >> y;
            if (player != board.game.Aktualny || !board.free(board.game, x, y))
                answer = "? illegal move";
            else
                play(board.game, x, y);
        } else if (command == "genmove") {
            if (const std::optional<QPoint> move = choose(board, time, random))
                answer += " " + std::to_string(move->x()) + " " + std::to_string(move->y());
            else
                answer = "? no free point";
        } else if (command == "score") {
            for (const TGracz& p : board.game.Gracze)
                answer += " " + std::to_string(p.Punkty);
        } else if (command == "name") {
            answer += " dorvel-flatmc";
        } else if (command == "quit") {
            std::cout << "=\n\n" << std::flush;
            return 0;
        } else if (command != "level") {
            answer = "? unknown command";
        }
        std::cout << answer << "\n\n" << std::flush;
    }
    return 0;
}
