// A small UCI engine that misbehaves on purpose, to test the client against.
// The behaviour is chosen by the name it is started as ("fake-<mode>", a link
// to this program), since the client starts engines without arguments:
//   correct     Fairy-Stockfish's ways: ranks 1-10, UCI_Variant, Skill Level;
//               answers the first legal move at once
//   zero        the same with ranks 0-9, no options, another name
//   waits       thinks until "stop", then answers
//   crash       crashes on "go"          crashstart  crashes at once
//   exitstart   exits with status 3 at once
//   hang        reads on but never answers "go"
//   lie         answers a move from an empty point
//   malformed   answers "bestmove zz99"
//   garbage     answers "go" with 200 KB without a line end
//   flood       prints 8 MB of info lines, then a legal move
//   slowhandshake  takes 3 s before "uciok"
//   closeoutput closes its output on "go" and keeps running
//   closeinput  closes its input after the handshake and keeps running
//   novariant   offers UCI_Variant without xiangqi
//   nofds       answers "0000" if it inherited any descriptor past 0, 1, 2
//   goback      takes back its own last move (81 -> 72 -> 81), or plays the
//               first of the "searchmoves" when it is given some
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"
#include "uciengine/uci_coordinates.h"

namespace {

using torvex::uci::RankNumbering;

std::string mode;
RankNumbering ranks = RankNumbering::FromOne;
auto board = std::make_unique<torvex::GameState>();

void say(const std::string& line)
{
    std::cout << line << '\n' << std::flush;
}

bool positionUnderstood = true;
std::string ownLastMove;  // the side to move's previous move, as sent

// A move it cannot read or that is not legal here (a client writing the
// wrong coordinates) makes it answer "0000".
void setPosition(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    words >> word >> word;
    std::string fen = torvex::StartFen;
    if (word == "fen") {
        fen.clear();
        while (words >> word && word != "moves") fen += (fen.empty() ? "" : " ") + word;
    } else {
        words >> word;
    }
    std::string beforeLast;
    std::string last;
    positionUnderstood = torvex::readFen(*board, fen.c_str());
    board->soundOn = 0;
    while (positionUnderstood && words >> word) {
        torvex::Square from = 0;
        torvex::Square to = 0;
        board->turnStatus = torvex::TurnStatus::HumanToMove;
        positionUnderstood =
            torvex::uci::parseEngineMove(word, ranks, from, to) && torvex::isLegalHumanMove(*board, from, to);
        if (!positionUnderstood) break;
        torvex::playMove(*board, from, to, false);
        torvex::switchSides(*board);
        beforeLast = last;
        last = word;
    }
    ownLastMove = beforeLast;
}

std::string firstLegalMove()
{
    if (!positionUnderstood) return "0000";
    board->turnStatus = torvex::TurnStatus::HumanToMove;
    torvex::copyToSearchBoard(*board);
    torvex::resetMoveLists(*board);
    torvex::countPieces(*board);
    if (!torvex::generateMoves(*board)) return "(none)";
    const torvex::MoveEntry& move = board->moves[board->moveStart[0]];
    return torvex::uci::engineMoveText(move.from, move.to, ranks);
}

bool inheritedDescriptors()
{
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) return true;
    }
    return false;
}

void answerGo(const std::string& line)
{
    if (mode == "nofds" && inheritedDescriptors()) return say("bestmove 0000");
    if (mode == "goback") {
        const std::size_t listed = line.find(" searchmoves ");
        if (listed != std::string::npos) {
            std::istringstream moves(line.substr(listed + 13));
            std::string first;
            moves >> first;
            return say("bestmove " + first);
        }
        torvex::Square from = 0;
        torvex::Square to = 0;
        torvex::uci::parseEngineMove(ownLastMove, ranks, from, to);
        return say("bestmove " + torvex::uci::engineMoveText(to, from, ranks));
    }
    if (mode == "crash") std::abort();
    if (mode == "hang") return;
    if (mode == "lie") return say("bestmove " + torvex::uci::engineMoveText(40, 31, ranks));
    if (mode == "malformed") return say("bestmove zz99");
    if (mode == "garbage") {
        const std::string junk(200 * 1024, '#');
        std::cout << junk << std::flush;
        return;
    }
    if (mode == "flood") {
        const std::string info = "info depth 1 score cp 0 nodes 1 pv " + std::string(200, 'x');
        for (int i = 0; i < 8 * 1024 * 1024 / 240; ++i) std::cout << info << '\n';
    }
    if (mode == "closeoutput") {
        std::fclose(stdout);
        ::close(STDOUT_FILENO);
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::exit(0);
    }
    say("bestmove " + firstLegalMove());
}

}  // namespace

int main(int, char** argv)
{
    std::string name = argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    mode = name.rfind("fake-", 0) == 0 ? name.substr(5) : "correct";
    if (mode == "zero") ranks = RankNumbering::FromZero;
    if (mode == "crashstart") std::abort();
    if (mode == "exitstart") return 3;

    bool thinking = false;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "uci") {
            if (mode == "slowhandshake") std::this_thread::sleep_for(std::chrono::seconds(3));
            say(mode == "zero" ? "id name Zero Fake" : "id name Fairy-Stockfish Fake");
            if (mode == "novariant")
                say("option name UCI_Variant type combo default chess var chess var shogi");
            else if (mode != "zero")
                say("option name UCI_Variant type combo default chess var chess var xiangqi");
            if (mode != "zero") say("option name Skill Level type spin default 20 min -20 max 20");
            say("uciok");
        } else if (command == "isready") {
            // Closed before the answer, so that every later write of the client meets a closed pipe.
            if (mode == "closeinput") ::close(STDIN_FILENO);
            say("readyok");
            if (mode == "closeinput") {
                std::this_thread::sleep_for(std::chrono::seconds(30));
                return 0;
            }
        } else if (command == "position") {
            setPosition(line);
        } else if (command == "go") {
            if (mode == "waits") {
                thinking = true;
            } else {
                answerGo(line);
            }
        } else if (command == "stop" && thinking) {
            thinking = false;
            say("bestmove " + firstLegalMove());
        } else if (command == "quit") {
            return 0;
        }
    }
    return 0;
}
