// UCI and UCCI: the GUI sets a position and asks for a move; the engine
// thinks on its search thread, reports each completed depth and answers
// "bestmove". Moves are ICCS coordinates, ranks 0-9 from Light's side; a UCI
// GUI that sets UCI_Variant speaks ranks 1-10 instead, as variant engines do.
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
    std::string moveText(BoardMove move) const;
    std::string lineText(const std::vector<BoardMove>& line) const;
    bool readMove(const std::string& text, BoardMove& move) const;
    // Moves listed after words[first], up to the first word that is none.
    std::size_t readMoves(const std::vector<std::string>& words, std::size_t first,
                          std::vector<BoardMove>& moves) const;
    void answerWithoutSearch(const std::string& why);

    EngineSession session;
    bool ucci;
    bool ranksFromOne = false;  // UCI_Variant was set: ranks 1-10
    bool millisec = false;      // UCCI usemillisec: go's times in milliseconds, not seconds
    bool positionSet = true;    // false after a refused position, until a good one
    int multiPv = 1;
    std::vector<BoardMove> banned;  // UCCI banmoves, until the next position
};

// The most lines MultiPV offers.
constexpr int MostLines = 16;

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
    } else if (command == "fen" || command == "startpos") {
        // Some adapters send the position without its keyword.
        session.stopSearch();
        std::vector<std::string> position{"position"};
        position.insert(position.end(), words.begin(), words.end());
        setPosition(position);
    } else if (command == "go") {
        go(words);
    } else if (command == "stop") {
        if (session.searching()) {
            session.stopSearch();
        } else if (ucci) {
            session.send("nobestmove");  // nothing to stop: the GUI still waits for an answer
        }
    } else if (command == "ponderhit") {
        session.releaseSearch();
    } else if (command == "quit") {
        session.stopSearch();
        if (ucci) session.send("bye");
        return false;
    } else if (command == "banmoves") {
        banned.clear();
        if (readMoves(words, 1, banned) != words.size())
            complain("banmoves: only moves of the position's side to move are banned; the rest are ignored");
    } else if (command == "debug" || command == "register" || command == "probe") {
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
    // The default level first: some adapters take the first choice for it.
    std::string levels = std::string(" var ") + DefaultDifficulty;
    for (const DifficultyLevel& level : difficultyLevels)
        if (level.name != std::string(DefaultDifficulty)) levels += std::string(" var ") + level.name;
    // Spin bounds stay inside a 32-bit int, which adapters read them into.
    const std::string seedBounds = "min -1 max " + std::to_string(MostAdvertisedSeed);
    if (ucci) {
        session.send(std::string("option difficulty type combo default ") + DefaultDifficulty + levels);
        session.send("option seed type spin default -1 " + seedBounds);
        session.send("option usemillisec type check default false");
        session.send("ucciok");
    } else {
        session.send("option name UCI_Variant type combo default xiangqi var xiangqi");
        session.send(std::string("option name Difficulty type combo default ") + DefaultDifficulty + levels);
        session.send("option name Seed type spin default -1 " + seedBounds);
        session.send("option name MultiPV type spin default 1 min 1 max " + std::to_string(MostLines));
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
        // A GUI that names the variant speaks its convention: ranks 1-10.
        ranksFromOne = !ucci;
    } else if (lowered == "usemillisec") {
        millisec = equalIgnoringCase(value, "true");
    } else if (lowered == "multipv") {
        long long lines = 0;
        if (readNumber(value, 1, MostLines, lines)) {
            multiPv = static_cast<int>(lines);
        } else {
            complain("MultiPV must be a whole number from 1 to " + std::to_string(MostLines));
        }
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
    banned.clear();
    positionSet = false;  // until this one is read
    if (words.size() > 1 && words[1] == "startpos") {
        position.setStart();
    } else if (words.size() > 2 && words[1] == "fen") {
        const std::string fen = joinWords(words, 2, movesAt);
        if (!position.setFen(fen, reason)) {
            complain("invalid position '" + printable(fen) + "': " + reason +
                     "; no position until a valid one");
            return;
        }
    } else {
        complain("position needs 'startpos' or 'fen FEN'; no position until a valid one");
        return;
    }
    positionSet = true;
    for (std::size_t i = movesAt + 1; i < words.size(); ++i) {
        BoardMove move;
        if (!readMove(words[i], move)) {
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

std::string UciEngine::moveText(BoardMove move) const
{
    std::string iccs = coordinateMove(move);
    if (!ranksFromOne) return iccs;
    return iccs.substr(0, 1) + std::to_string(iccs[1] - '0' + 1) + iccs.substr(2, 1) +
           std::to_string(iccs[3] - '0' + 1);
}

std::string UciEngine::lineText(const std::vector<BoardMove>& line) const
{
    std::string text;
    for (const BoardMove& move : line) text += (text.empty() ? "" : " ") + moveText(move);
    return text;
}

bool UciEngine::readMove(const std::string& text, BoardMove& move) const
{
    if (!ranksFromOne) return parseCoordinateMove(text, move);
    // File letter and rank 1-10, twice: "h3e3", "a10a9".
    std::string iccs;
    std::size_t i = 0;
    for (int point = 0; point < 2; ++point) {
        if (i >= text.size() || text[i] < 'a' || text[i] > 'i') return false;
        iccs += text[i++];
        int rank = 0;
        const std::size_t digits = i;
        while (i < text.size() && i - digits < 2 && text[i] >= '0' && text[i] <= '9')
            rank = rank * 10 + (text[i++] - '0');
        if (i == digits || rank < 1 || rank > 10 || text[digits] == '0') return false;
        iccs += static_cast<char>('0' + rank - 1);
    }
    return i == text.size() && parseCoordinateMove(iccs, move);
}

std::size_t UciEngine::readMoves(const std::vector<std::string>& words, std::size_t first,
                                 std::vector<BoardMove>& moves) const
{
    std::size_t i = first;
    for (BoardMove move; i < words.size() && readMove(words[i], move); ++i) moves.push_back(move);
    return i;
}

void UciEngine::answerWithoutSearch(const std::string& why)
{
    complain(why);
    session.send(ucci ? "nobestmove" : "bestmove (none)");
}

void UciEngine::go(const std::vector<std::string>& words)
{
    session.stopSearch();
    if (!positionSet) {
        answerWithoutSearch("no position to search: the last one was refused");
        return;
    }
    const bool light = session.position().state().sideToMove == Light;
    long long depth = -1, movetime = 0, movesToGo = 0, nodes = 0, mate = 0;
    std::vector<BoardMove> searchMoves;
    long long myTime = -1, myIncrement = 0;
    bool untilStopped = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& key = words[i];
        if (key == "infinite" || key == "ponder") {
            untilStopped = true;
            continue;
        }
        if (key == "draw") continue;
        if (key == "searchmoves") {
            i = readMoves(words, i + 1, searchMoves) - 1;
            continue;
        }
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
        } else if (key == "nodes") {
            nodes = value;
        } else if (key == "mate") {
            mate = value;
        } else if (ucci && (key == "time" || key == "increment")) {
            // UCCI's clock is in seconds unless the GUI chose usemillisec.
            (key == "time" ? myTime : myIncrement) = millisec ? value : saturatedProduct(value, 1000);
        } else if (key == (light ? "wtime" : "btime")) {
            myTime = value;
        } else if (key == (light ? "winc" : "binc")) {
            myIncrement = value;
        } else if (key == "wtime" || key == "btime" || key == "winc" || key == "binc" || key == "opptime" ||
                   key == "oppincrement" || key == "oppmovestogo") {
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
    if (depth == 0 && ucci) {
        // A static evaluation, no move.
        session.send("info depth 0 score " + scoreText(staticScore(session.position().state())));
        session.send("nobestmove");
        return;
    }
    if (depth > 0) {
        limits.depth = static_cast<int>(std::min<long long>(depth, DeepestIteration));
    } else if (myTime < 0 && movetime <= 0 && nodes <= 0 && mate <= 0 && !untilStopped) {
        limits.depth = std::min(session.difficultyDepth(), UnlimitedSearchDepth);
    }
    limits.nodes = static_cast<std::uint64_t>(std::max(0LL, nodes));
    limits.mateMoves = static_cast<int>(std::clamp(mate, 0LL, static_cast<long long>(DeepestIteration)));
    limits.onlyMoves = searchMoves;
    limits.excludedMoves = banned;
    limits.lines = multiPv;
    limits.gameHistory = true;
    limits.wantReply = true;
    if (!searchMoves.empty() || !banned.empty()) {
        // A listed move the side to move cannot play is left out.
        const auto legal = legalMoves(session.position().state(), true);
        const auto playable = [&legal](BoardMove move) {
            return std::find(legal.begin(), legal.end(), move) != legal.end();
        };
        if (!searchMoves.empty() && std::none_of(searchMoves.begin(), searchMoves.end(), playable)) {
            answerWithoutSearch("searchmoves: none of the listed moves is legal here");
            return;
        }
    }

    const bool severalLines = multiPv > 1;
    const auto report = [this, severalLines](const IterationReport& iteration) {
        const long long ms = iteration.elapsed.count();
        const unsigned long long nps =
            ms > 0 ? iteration.nodes * 1000 / static_cast<unsigned long long>(ms) : iteration.nodes * 1000;
        session.send("info depth " + std::to_string(iteration.depth) +
                     (severalLines ? " multipv " + std::to_string(iteration.line) : "") + " score " +
                     scoreText(iteration.score) + " nodes " + std::to_string(iteration.nodes) + " nps " +
                     std::to_string(nps) + " time " + std::to_string(ms) +
                     (iteration.pv.empty() ? "" : " pv " + lineText(iteration.pv)));
    };
    const auto done = [this](const SearchOutcome& outcome) {
        if (outcome.hasMove) {
            // The reply the line expects is the move to ponder on.
            session.send("bestmove " + moveText(outcome.move) +
                         (outcome.pv.size() > 1 ? " ponder " + moveText(outcome.pv[1]) : ""));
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
