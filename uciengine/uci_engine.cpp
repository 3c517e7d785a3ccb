#include "uciengine/uci_engine.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"
#include "uciengine/engine_program.h"

namespace torvex::uci {

namespace {

constexpr std::size_t MaxNameLength = 32;
constexpr auto QuitGrace = std::chrono::milliseconds(300);
constexpr auto StopWriteTime = std::chrono::milliseconds(200);
// How long a child whose output closed gets to be reaped, to say how it ended.
constexpr auto EndWait = std::chrono::milliseconds(200);

// A name or a word from the engine, fit to show: printable ASCII only, short.
std::string printable(std::string_view text, std::size_t limit)
{
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit) break;
        out += c >= ' ' && c <= '~' ? c : '?';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return printable(slash == std::string::npos ? path : path.substr(slash + 1), MaxNameLength);
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// "0.5 s", "5 s": tenths only where there are any.
std::string seconds(std::chrono::milliseconds time)
{
    const long long tenths = (time.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + " s";
}

// The word after "var" tokens of a combo option line that equals `wanted`.
bool comboOffers(const std::string& line, const std::string& wanted)
{
    std::istringstream words(line);
    std::string word;
    bool afterVar = false;
    while (words >> word) {
        if (afterVar && word == wanted) return true;
        afterVar = word == "var";
    }
    return false;
}

void setTurn(GameState& state, bool computerToMove)
{
    state.turnStatus.store(computerToMove ? TurnStatus::ComputerToMove : TurnStatus::HumanToMove,
                           std::memory_order_relaxed);
}

// The legal moves of the side to move on the game board, under the rules of
// the state's turnStatus.
std::vector<EngineMove> legalMoves(GameState& state)
{
    copyToSearchBoard(state);
    // As resetMoveLists, but the ply list keeps the game's plies, which the
    // computer's repetition rule reads.
    state.moveStart[0] = 0;
    state.searchPly = 0;
    countPieces(state);
    std::vector<EngineMove> list;
    if (generateMoves(state)) {
        for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i)
            list.push_back({state.moves[i].from, state.moves[i].to});
    }
    return list;
}

EngineAnswer answerOf(EngineAnswer::Kind kind, std::string reason = {})
{
    EngineAnswer answer;
    answer.kind = kind;
    answer.reason = std::move(reason);
    return answer;
}

}  // namespace

UciEngine::UciEngine(EngineSettings engineSettings)
    : settings(std::move(engineSettings)), board(std::make_unique<GameState>())
{
}

UciEngine::~UciEngine()
{
    if (process.running()) send("quit", Clock::now() + StopWriteTime);
    process.finish(QuitGrace);
}

void UciEngine::reset()
{
    if (process.running()) send("quit", Clock::now() + StopWriteTime);
    process.finish(QuitGrace);
    failed.clear();
    engineName.clear();
    offersSkill = false;
    skillSent = -1000;
    answerOwed = false;
}

bool UciEngine::fail(const std::string& reason)
{
    if (engineName.empty())
        engineName = settings.program.empty() ? DefaultEngineName : baseName(settings.program);
    failed = engineName + ": " + reason;
    process.kill();
    answerOwed = false;
    return false;
}

bool UciEngine::send(const std::string& line, Clock::time_point deadline)
{
    switch (process.write(line + "\n", deadline)) {
        case ChildProcess::WriteResult::Done:
            return true;
        case ChildProcess::WriteResult::TimedOut:
            return fail("does not read its input");
        case ChildProcess::WriteResult::Closed:
            break;
    }
    const std::string end = process.endDescription(EndWait);
    return fail(end.empty() ? "closed its input" : end);
}

bool UciEngine::waitFor(const char* word, Clock::time_point deadline, const char* lateReason,
                        std::string& line, const StopCheck& stop)
{
    stopped = false;
    for (;;) {
        switch (process.readLine(line, deadline, stop)) {
            case ChildProcess::ReadResult::Line:
                break;
            case ChildProcess::ReadResult::Stopped:
                stopped = true;
                return false;
            case ChildProcess::ReadResult::TimedOut:
                return fail(lateReason);
            case ChildProcess::ReadResult::TooLong:
                return fail("printed a line too long");
            case ChildProcess::ReadResult::Closed: {
                const std::string end = process.endDescription(EndWait);
                return fail(end.empty() ? "closed its output" : end);
            }
        }
        if (process.bytesRead() > settings.maxAnswerBytes) return fail("printed too much");
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == word) return true;
        if (first == "id" && engineName.empty()) {
            std::string key;
            words >> key;
            if (key == "name") {
                std::string rest;
                std::getline(words >> std::ws, rest);
                engineName = printable(rest, MaxNameLength);
            }
        } else if (first == "option") {
            if (startsWith(line, "option name UCI_Variant ")) {
                variantOffered = true;
                variantPlayed = variantPlayed || comboOffers(line, settings.variant);
            } else if (startsWith(line, "option name Skill Level ")) {
                offersSkill = true;
            }
        }
    }
}

bool UciEngine::start()
{
    return startUnless({});
}

bool UciEngine::startUnless(const StopCheck& stop)
{
    if (!failed.empty()) return false;
    if (process.running()) return true;
    engineName.clear();
    const char* path = settings.pathVariable != nullptr ? settings.pathVariable : std::getenv("PATH");
    const std::string program = findEngineProgram(settings.program, path);
    if (program.empty()) return fail("not found");
    std::string error;
    if (!process.start(program, error)) {
        engineName = baseName(program);
        return fail("cannot start (" + error + ")");
    }
    if (handshake(stop)) return true;
    // A stop in the middle of the handshake is no fault of the engine's: it
    // is ended quietly and started anew on the next request.
    if (stopped && failed.empty()) process.kill();
    return false;
}

bool UciEngine::handshake(const StopCheck& stop)
{
    const auto deadline = Clock::now() + settings.handshakeTime;
    const std::string late = "no handshake within " + seconds(settings.handshakeTime);
    const std::string fallbackName =
        baseName(settings.program.empty() ? DefaultEngineName : settings.program);
    offersSkill = false;
    variantOffered = false;
    variantPlayed = false;
    skillSent = -1000;
    answerOwed = false;
    process.resetBytesRead();
    std::string line;
    if (!send("uci", deadline)) return false;
    if (!waitFor("uciok", deadline, late.c_str(), line, stop)) return false;
    if (engineName.empty()) engineName = fallbackName;
    switch (settings.ranks) {
        case RankStyle::Auto:
            numbering =
                startsWith(engineName, "Fairy-Stockfish") ? RankNumbering::FromOne : RankNumbering::FromZero;
            break;
        case RankStyle::FromZero:
            numbering = RankNumbering::FromZero;
            break;
        case RankStyle::FromOne:
            numbering = RankNumbering::FromOne;
            break;
    }
    if (variantOffered) {
        if (!variantPlayed) return fail("does not play " + printable(settings.variant, MaxNameLength));
        if (!send("setoption name UCI_Variant value " + settings.variant, deadline)) return false;
    }
    if (!send("isready", deadline)) return false;
    return waitFor("readyok", deadline, late.c_str(), line, stop);
}

// A search that was stopped still owes its bestmove; it must be read before
// the next request, or that request would take it for its own answer.
bool UciEngine::settleEarlierAnswer(const StopCheck& stop)
{
    if (!answerOwed) return true;
    std::string line;
    if (!waitFor("bestmove", Clock::now() + settings.hangMargin, "did not stop", line, stop)) return false;
    answerOwed = false;
    return true;
}

EngineAnswer UciEngine::bestMove(const GamePosition& position, const EngineLevel& level,
                                 const StopCheck& stop)
{
    using Kind = EngineAnswer::Kind;
    if (!failed.empty()) return answerOf(Kind::Failed, failed);

    // Step 1. The position, by the game's rules, before the engine hears of it.
    GameState& state = *board;
    if (!readFen(state, position.fen.c_str()))
        return answerOf(Kind::BadPosition, "the position is not readable");
    state.soundOn = 0;
    char fen[128];
    if (writeFen(state, fen, sizeof fen) < 0)
        return answerOf(Kind::BadPosition, "the position is not readable");
    for (std::size_t i = 0; i < position.moves.size(); ++i) {
        const EngineMove move = position.moves[i];
        setTurn(state, false);
        if (move.from < 0 || move.from >= BoardSquares || move.to < 0 || move.to >= BoardSquares ||
            !isLegalHumanMove(state, move.from, move.to))
            return answerOf(Kind::BadPosition, "move " + std::to_string(i + 1) + " is not legal");
        playMove(state, move.from, move.to, false);
        switchSides(state);
    }
    setTurn(state, false);
    const std::size_t ruleMoves = legalMoves(state).size();
    setTurn(state, position.computerToMove);
    const std::vector<EngineMove> allowed = legalMoves(state);
    if (allowed.empty()) return answerOf(Kind::NoLegalMove);
    if (stop && stop()) return answerOf(Kind::Stopped);

    // Step 2. The engine, started and free of an answer it still owed.
    if (!startUnless(stop) || !settleEarlierAnswer(stop))
        return stopped && failed.empty() ? answerOf(Kind::Stopped) : answerOf(Kind::Failed, failed);
    // The coordinates depend on the engine's name, known after its handshake.
    std::string command = std::string("position fen ") + fen;
    if (!position.moves.empty()) command += " moves";
    for (const EngineMove move : position.moves) {
        command += ' ';
        command += engineMoveText(move.from, move.to, numbering);
    }
    std::string go =
        "go nodes " + std::to_string(level.nodes) + " movetime " + std::to_string(level.moveMilliseconds);
    // The engine knows the rules, not the repetition rule the computer obeys
    // here: it chooses among the moves that rule leaves.
    if (allowed.size() < ruleMoves) {
        go += " searchmoves";
        for (const EngineMove move : allowed) {
            go += ' ';
            go += engineMoveText(move.from, move.to, numbering);
        }
    }

    // Step 3. The request.
    const auto sent = Clock::now();
    if (offersSkill && level.skillLevel != skillSent) {
        if (!send("setoption name Skill Level value " + std::to_string(level.skillLevel),
                  sent + settings.hangMargin))
            return answerOf(Kind::Failed, failed);
        skillSent = level.skillLevel;
    }
    const std::chrono::milliseconds moveTime(level.moveMilliseconds);
    const auto deadline = sent + moveTime + settings.hangMargin;
    process.resetBytesRead();
    if (!send(command, deadline) || !send(go, deadline)) return answerOf(Kind::Failed, failed);

    // Step 4. The answer, or a stop.
    std::string line;
    const std::string late = "no move within " + seconds(moveTime + settings.hangMargin);
    if (!waitFor("bestmove", deadline, late.c_str(), line, stop)) {
        if (!stopped) return answerOf(Kind::Failed, failed);
        if (!send("stop", Clock::now() + StopWriteTime)) return answerOf(Kind::Failed, failed);
        answerOwed = true;
        return answerOf(Kind::Stopped);
    }

    // Step 5. The move, checked with the game's rules.
    std::istringstream words(line);
    std::string word;
    std::string text;
    words >> word >> text;
    EngineAnswer answer;
    if (!parseEngineMove(text, numbering, answer.move.from, answer.move.to)) {
        fail("sent a malformed move '" + printable(text, 12) + "'");
        return answerOf(Kind::Failed, failed);
    }
    bool legal = false;
    for (const EngineMove move : allowed) legal = legal || move == answer.move;
    if (!legal) {
        fail("sent an illegal move " + printable(text, 12));
        return answerOf(Kind::Failed, failed);
    }
    answer.kind = Kind::Move;
    return answer;
}

}  // namespace torvex::uci
