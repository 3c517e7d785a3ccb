// XBoard (CECP, protocol 2) for the variant xiangqi. XBoard numbers the ten
// ranks of a Xiangqi board 0-9 from Light's (Red's) side and the files a-i, so
// its coordinate moves are the ICCS ones ("h2e2"). The engine plays the side
// XBoard gives it, keeps the clock XBoard sends and answers "move"; in
// analysis mode it thinks about every position XBoard shows until "exit".
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/search.h"
#include "tools/cli/interop/engine_session.h"
#include "tools/cli/interop/protocol_text.h"
#include "tools/cli/interop/protocols.h"

namespace torvex::interop {

namespace {

class XboardEngine {
public:
    XboardEngine(std::ostream& out, const SearchCap& cap) : session(out, cap) {}

    bool handle(const std::string& line);
    void handleInPosition(const std::vector<std::string>& words, const std::string& line);
    void endOfInput() { session.endOfInput(); }

private:
    void sayFeatures();
    void userMove(const std::string& text);
    void setBoard(const std::string& fen);
    void setOption(const std::string& assignment);
    bool setLevel(const std::vector<std::string>& words);
    void thinkIfOurTurn();
    // Thinks about the position until stopped, posting each depth; the
    // answer is never played.
    void analyse();
    void postIteration(const IterationReport& iteration);
    // Stops a search; its move is played unless discarded.
    void stopThinking(bool discard);
    void movePlayed(const SearchOutcome& outcome);

    EngineSession session;
    std::mutex positionMutex;  // the position, between input and the search's answer
    std::atomic<bool> discardAnswer{false};
    bool forceMode = false;
    bool analysing = false;
    Side engineSide = Dark;
    std::atomic<bool> post{false};  // read by the search thread's reports
    long long depthLimit = 0;       // sd; 0: none
    long long secondsPerMove = 0;   // st; 0: a clock instead
    long long movesPerSession = 0, incrementMs = 0;
    long long ourTimeMs = 60000;
};

bool XboardEngine::handle(const std::string& line)
{
    const std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    const std::string& command = words[0];

    // What stops thinking comes first, outside the position's lock, which the
    // answer of the search takes.
    if (command == "quit") {
        stopThinking(true);
        return false;
    }
    handleInPosition(words, line);
    // In analysis mode, a position the command changed (its search was
    // stopped) is analysed afresh.
    if (analysing && !session.searching()) {
        std::lock_guard lock(positionMutex);
        analyse();
    }
    return true;
}

void XboardEngine::handleInPosition(const std::vector<std::string>& words, const std::string& line)
{
    const std::string& command = words[0];
    const std::string rest = joinWords(words, 1, words.size());
    if (command == "?") {
        if (!analysing) stopThinking(false);
        return;
    }
    if (command == "new" || command == "force" || command == "result" || command == "setboard" ||
        command == "undo" || command == "remove" || command == "white" || command == "black" ||
        command == "variant" || command == "analyze" || command == "exit")
        stopThinking(true);
    // A move without "usermove", as protocol 1 sends it, also lets the engine play its own first.
    BoardMove bare;
    const bool bareMove = words.size() == 1 && parseCoordinateMove(command, bare);
    if (command == "usermove" || command == "go" || command == "playother" || bareMove) stopThinking(false);
    // A ping while the engine thinks is answered after its move.
    if (command == "ping") session.finishSearch();

    std::lock_guard lock(positionMutex);
    long long value = 0;
    if (command == "xboard" || command == "accepted" || command == "rejected" || command == "random" ||
        command == "hard" || command == "easy" || command == "computer" || command == "name" ||
        command == "rating" || command == "ics" || command == "memory" || command == "cores" ||
        command == "egtpath" || command == "nps" || command == "otim" || command == "draw" ||
        command == "bk" || command == "hint" || command == ".") {
        // Nothing to do, or nothing offered (no draw offers: a side without a move loses).
    } else if (command == "analyze") {
        analysing = true;
    } else if (command == "exit") {
        analysing = false;
    } else if (command == "protover") {
        sayFeatures();
    } else if (command == "new") {
        session.position().setStart();
        forceMode = false;
        engineSide = Dark;
        depthLimit = 0;
    } else if (command == "variant") {
        if (rest != "xiangqi") session.send("Error (unsupported variant): " + printable(rest));
    } else if (command == "force" || command == "result") {
        forceMode = true;
    } else if (command == "go") {
        forceMode = false;
        engineSide = static_cast<Side>(session.position().state().sideToMove);
        thinkIfOurTurn();
    } else if (command == "playother") {
        forceMode = false;
        engineSide = static_cast<Side>(session.position().state().otherSide);
    } else if (command == "white" || command == "black") {
        // Protocol 1: the engine plays the other colour, the named one moves.
        engineSide = command == "white" ? Dark : Light;
    } else if (command == "usermove") {
        userMove(rest);
    } else if (command == "setboard") {
        setBoard(rest);
    } else if (command == "undo" || command == "remove") {
        session.position().undo();
        if (command == "remove") session.position().undo();
    } else if (command == "ping") {
        session.send("pong " + printable(rest));
    } else if (command == "time" && words.size() == 2 && readLimit(words[1], value)) {
        ourTimeMs = saturatedProduct(value, 10);  // centiseconds
    } else if (command == "level") {
        if (!setLevel(words)) session.send("Error (bad level): " + printable(rest));
    } else if (command == "st" && words.size() == 2 && readNumber(words[1], 1, 86400, value)) {
        secondsPerMove = value;
    } else if (command == "sd" && words.size() == 2 && readNumber(words[1], 1, DeepestIteration, value)) {
        depthLimit = value;
    } else if (command == "post" || command == "nopost") {
        post = command == "post";
    } else if (command == "option") {
        setOption(rest);
    } else if (bareMove) {
        userMove(command);
    } else {
        session.send("Error (unknown command): " + printable(line));
    }
}

void XboardEngine::sayFeatures()
{
    std::string levels;
    for (const DifficultyLevel& level : difficultyLevels)
        levels += std::string(levels.empty() ? "" : " /// ") +
                  (level.name == std::string(DefaultDifficulty) ? "*" : "") + level.name;
    session.send("feature done=0");
    session.send(
        "feature myname=\"TORVEX\" variants=\"xiangqi\" setboard=1 usermove=1 ping=1 playother=1 "
        "sigint=0 sigterm=0 colors=0 analyze=1 draw=0 reuse=1 time=1 san=0 debug=0");
    session.send("feature option=\"Difficulty -combo " + levels + "\"");
    session.send("feature option=\"Seed -spin -1 -1 2147483647\"");
    session.send("feature done=1");
}

void XboardEngine::setOption(const std::string& assignment)
{
    const std::size_t equals = assignment.find('=');
    const std::string name = assignment.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : assignment.substr(equals + 1);
    if (name == "Difficulty") {
        if (!session.setDifficulty(value)) session.send("Error (bad value): " + printable(assignment));
    } else if (name == "Seed") {
        if (!session.setSeed(value)) session.send("Error (bad value): " + printable(assignment));
    } else {
        session.send("Error (unknown option): " + printable(name));
    }
}

bool XboardEngine::setLevel(const std::vector<std::string>& words)
{
    // level MPS BASE INC, BASE in minutes or minutes:seconds, INC in seconds.
    if (words.size() != 4) return false;
    long long mps = 0, minutes = 0, seconds = 0;
    const std::size_t colon = words[2].find(':');
    if (!readNumber(words[1], 0, 10000, mps) || !readNumber(words[2].substr(0, colon), 0, 100000, minutes))
        return false;
    if (colon != std::string::npos && !readNumber(words[2].substr(colon + 1), 0, 59, seconds)) return false;
    const std::size_t dot = words[3].find('.');
    long long increment = 0;
    if (!readNumber(words[3].substr(0, dot), 0, 100000, increment)) return false;
    movesPerSession = mps;
    incrementMs = increment * 1000;
    ourTimeMs = (minutes * 60 + seconds) * 1000;
    secondsPerMove = 0;
    return true;
}

void XboardEngine::setBoard(const std::string& fen)
{
    std::string reason;
    if (!session.position().setFen(fen, reason)) session.send("tellusererror Illegal position: " + reason);
}

void XboardEngine::userMove(const std::string& text)
{
    BoardMove move;
    std::string reason;
    if (!parseCoordinateMove(text, move) || !session.position().play(move, reason)) {
        session.send("Illegal move: " + printable(text));
        return;
    }
    thinkIfOurTurn();
}

void XboardEngine::thinkIfOurTurn()
{
    EnginePosition& position = session.position();
    if (analysing || forceMode || position.state().sideToMove != engineSide) return;
    if (sideToMoveHasLost(position.state())) {
        // Checkmated or without a move: the game is lost, whatever the GUI thinks of it.
        session.send("resign");
        forceMode = true;
        return;
    }

    SearchLimits limits;
    if (secondsPerMove > 0) {
        // Kept a little under the fixed time for the pipes and the GUI.
        limits.hardTime = std::chrono::milliseconds(std::max(1LL, secondsPerMove * 1000 - 50));
    } else {
        const long long played = static_cast<long long>(position.moves().size()) / 2;
        const int movesToGo =
            movesPerSession > 0 ? static_cast<int>(movesPerSession - played % movesPerSession) : 0;
        limits = clockLimits(ourTimeMs, incrementMs, movesToGo);
    }
    if (depthLimit > 0) limits.depth = static_cast<int>(depthLimit);

    limits.gameHistory = true;
    const auto report = [this](const IterationReport& iteration) {
        if (post) postIteration(iteration);
    };
    discardAnswer = false;
    session.startSearch(limits, false, report, [this](const SearchOutcome& outcome) { movePlayed(outcome); });
}

void XboardEngine::postIteration(const IterationReport& iteration)
{
    // depth score time (centiseconds) nodes pv
    session.send(std::to_string(iteration.depth) + " " + std::to_string(iteration.score) + " " +
                 std::to_string(iteration.elapsed.count() / 10) + " " + std::to_string(iteration.nodes) +
                 " " + pvText(iteration.pv));
}

void XboardEngine::analyse()
{
    SearchLimits limits;
    limits.gameHistory = true;
    discardAnswer = true;
    session.startSearch(
        limits, true, [this](const IterationReport& iteration) { postIteration(iteration); },
        [](const SearchOutcome&) {});
}

void XboardEngine::movePlayed(const SearchOutcome& outcome)
{
    if (discardAnswer) return;
    std::lock_guard lock(positionMutex);
    if (!outcome.hasMove) {
        session.send("resign");
        forceMode = true;
        return;
    }
    std::string reason;
    if (!session.position().play(outcome.move, reason)) {
        session.send("Error (internal): the chosen move " + coordinateMove(outcome.move) + " is not legal");
        return;
    }
    session.send("move " + coordinateMove(outcome.move));
}

void XboardEngine::stopThinking(bool discard)
{
    if (!session.searching()) return;
    if (discard) discardAnswer = true;
    session.stopSearch();
}

}  // namespace

int runXboardEngine(std::istream& in, std::ostream& out, const SearchCap& cap)
{
    XboardEngine engine(out, cap);
    // Output must reach XBoard at once, line by line, and nothing is read
    // before XBoard sends it.
    return serveLines(in, engine);
}

}  // namespace torvex::interop
