// UCI and UCCI: the GUI sets a position and asks for a move; the engine
// thinks on its search thread, reports each completed depth and answers
// "bestmove". Moves are ICCS coordinates, ranks 0-9 from Light's side.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/search.h"
#include "tools/cli/interop/engine_session.h"
#include "tools/cli/interop/protocol_text.h"
#include "tools/cli/interop/protocols.h"

namespace torvex::interop {

namespace {

class UciEngine {
public:
    UciEngine(std::ostream& out, UciDialect dialect, const SearchCap& cap)
        : session(out, cap), ucci(dialect == UciDialect::Ucci)
    {
    }

    // Handles one line; false once the GUI said quit.
    bool handle(const std::string& line);
    void endOfInput() { session.endOfInput(); }

private:
    void sayHello();
    void setOption(const std::vector<std::string>& words);
    void setPosition(const std::vector<std::string>& words);
    void go(const std::vector<std::string>& words);
    // What the GUI sent is echoed through printable(), never as it came.
    void complain(const std::string& text) { session.send("info string " + text); }
    std::string scoreText(std::int16_t score) const;

    EngineSession session;
    bool ucci;
};

bool UciEngine::handle(const std::string& line)
{
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "uci" || command == "ucci") {
        sayHello();
    } else if (command == "isready") {
        session.send("readyok");
    } else if (command == "setoption") {
        setOption(words);
    } else if (command == "ucinewgame" || command == "uccinewgame") {
        session.stopSearch();
        session.position().setStart();
    } else if (command == "position") {
        session.stopSearch();
        setPosition(words);
    } else if (command == "go") {
        go(words);
    } else if (command == "stop") {
        session.stopSearch();
    } else if (command == "ponderhit") {
        session.releaseSearch();
    } else if (command == "quit") {
        session.stopSearch();
        if (ucci) session.send("bye");
        return false;
    } else if (command == "debug" || command == "register" || command == "banmoves" || command == "probe") {
        // Nothing to do: no debug output, no registration, no book.
    } else {
        complain("unknown command '" + printable(command) + "'");
    }
    return true;
}

void UciEngine::sayHello()
{
    session.send("id name TORVEX");
    if (ucci) session.send("id copyright TORVEX");
    session.send("id author the TORVEX developers");
    std::string levels;
    for (const DifficultyLevel& level : difficultyLevels) levels += std::string(" var ") + level.name;
    if (ucci) {
        session.send("option difficulty type combo" + levels + " default " + DefaultDifficulty);
        session.send("option seed type spin min -1 max 4294967295 default -1");
        session.send("ucciok");
    } else {
        session.send("option name UCI_Variant type combo default xiangqi var xiangqi");
        session.send(std::string("option name Difficulty type combo default ") + DefaultDifficulty + levels);
        session.send("option name Seed type spin default -1 min -1 max 4294967295");
        session.send("uciok");
    }
}

void UciEngine::setOption(const std::vector<std::string>& words)
{
    // UCI: setoption name N [value V]; UCCI also: setoption N V.
    std::string name;
    std::string value;
    std::size_t valueAt = words.size();
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i] == "value") valueAt = i;
    if (words.size() > 1 && words[1] == "name") {
        name = joinWords(words, 2, valueAt);
        value = joinWords(words, valueAt + 1, words.size());
    } else {
        name = words.size() > 1 ? words[1] : "";
        value = joinWords(words, 2, words.size());
    }
    std::string lowered = name;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered == "difficulty") {
        if (!session.setDifficulty(value))
            complain("no difficulty '" + printable(value) + "': Easiest, Easy, Normal, Hard or Deepest");
    } else if (lowered == "seed") {
        if (!session.setSeed(value)) complain("the seed must be -1 or a whole number from 0 to 4294967295");
    } else if (lowered == "uci_variant") {
        if (value != "xiangqi") complain("only the variant xiangqi is played");
    } else if (!lowered.empty()) {
        complain("no option '" + printable(name) + "'");
    }
}

void UciEngine::setPosition(const std::vector<std::string>& words)
{
    std::size_t movesAt = words.size();
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i] == "moves") movesAt = i;
    EnginePosition& position = session.position();
    std::string reason;
    if (words.size() > 1 && words[1] == "startpos") {
        position.setStart();
    } else if (words.size() > 2 && words[1] == "fen") {
        const std::string fen = joinWords(words, 2, movesAt);
        if (!position.setFen(fen, reason)) {
            complain("invalid position '" + printable(fen) + "': " + reason + "; the position is unchanged");
            return;
        }
    } else {
        complain("position needs 'startpos' or 'fen FEN'; the position is unchanged");
        return;
    }
    for (std::size_t i = movesAt + 1; i < words.size(); ++i) {
        BoardMove move;
        if (!parseCoordinateMove(words[i], move)) {
            complain("unreadable move '" + printable(words[i]) + "'; the moves after it are ignored");
            return;
        }
        if (!position.play(move, reason)) {
            complain("illegal move '" + printable(words[i]) + "': " + reason +
                     "; the moves after it are ignored");
            return;
        }
    }
}

std::string UciEngine::scoreText(std::int16_t score) const
{
    const int magnitude = score < 0 ? -score : score;
    if (!ucci && magnitude >= MateScore - MaxSearchPly && magnitude <= MateScore) {
        const int plies = MateScore - magnitude;
        const int moves = (plies + 1) / 2;
        return "mate " + std::to_string(score > 0 ? moves : -moves);
    }
    return (ucci ? "" : "cp ") + std::to_string(score);
}

void UciEngine::go(const std::vector<std::string>& words)
{
    const bool light = session.position().state().sideToMove == Light;
    long long depth = 0, movetime = 0, movesToGo = 0;
    long long myTime = -1, myIncrement = 0;
    bool untilStopped = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        if (key == "infinite" || key == "ponder") {
            untilStopped = true;
            continue;
        }
        if (key == "draw") continue;
        if (key == "depth" && i + 1 < words.size() && words[i + 1] == "infinite") {
            untilStopped = true;
            ++i;
            continue;
        }
        // Times and counts of any size are read, saturated (see readLimit).
        long long value = 0;
        if (i + 1 >= words.size() || !readLimit(words[i + 1], value)) {
            complain("go: '" + printable(key) + "' needs a whole number");
            ++i;
            continue;
        }
        ++i;
        if (key == "depth") {
            depth = value;
        } else if (key == "movetime") {
            movetime = value;
        } else if (key == "movestogo") {
            movesToGo = value;
        } else if (key == (light ? "wtime" : "btime") || (ucci && key == "time")) {
            myTime = value;
        } else if (key == (light ? "winc" : "binc") || (ucci && key == "increment")) {
            myIncrement = value;
        } else if (key == "wtime" || key == "btime" || key == "winc" || key == "binc" || key == "opptime" ||
                   key == "oppincrement" || key == "oppmovestogo" || key == "nodes" || key == "mate") {
            // The opponent's clock, and limits this engine does not use.
        } else {
            complain("go: unknown limit '" + printable(key) + "'");
        }
    }

    SearchLimits limits;
    if (myTime >= 0)
        limits = clockLimits(myTime, myIncrement, static_cast<int>(std::clamp(movesToGo, 0LL, 1000LL)));
    if (movetime > 0) {
        limits.hardTime = std::chrono::milliseconds(movetime);
        limits.softTime = std::chrono::milliseconds(0);
    }
    if (depth > 0) {
        limits.depth = static_cast<int>(std::min<long long>(depth, DeepestIteration));
    } else if (myTime < 0 && movetime <= 0 && !untilStopped) {
        limits.depth = std::min(session.difficultyDepth(), UnlimitedSearchDepth);
    }

    const auto report = [this](const IterationReport& iteration) {
        const long long ms = iteration.elapsed.count();
        const unsigned long long nps =
            ms > 0 ? iteration.nodes * 1000 / static_cast<unsigned long long>(ms) : iteration.nodes * 1000;
        session.send("info depth " + std::to_string(iteration.depth) + " score " +
                     scoreText(iteration.score) + " nodes " + std::to_string(iteration.nodes) + " nps " +
                     std::to_string(nps) + " time " + std::to_string(ms) +
                     (iteration.pv.empty() ? "" : " pv " + pvText(iteration.pv)));
    };
    const auto done = [this](const SearchOutcome& outcome) {
        if (outcome.hasMove) {
            session.send("bestmove " + coordinateMove(outcome.move));
        } else {
            session.send(ucci ? "nobestmove" : "bestmove (none)");
        }
    };
    session.startSearch(limits, untilStopped, report, done);
}

}  // namespace

int runUciEngine(std::istream& in, std::ostream& out, UciDialect dialect, const SearchCap& cap)
{
    UciEngine engine(out, dialect, cap);
    return serveLines(in, engine);
}

}  // namespace torvex::interop
