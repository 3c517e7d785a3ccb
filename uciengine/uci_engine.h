// The client of a hosted UCI Xiangqi engine. It finds the engine, starts it
// when first asked, completes the UCI handshake under a deadline and keeps the
// process for the session; each request sends the position and one level's
// limits and waits, on the calling thread, for the engine's `bestmove`. The
// answer is converted to the game's squares and checked with the game's own
// rules. Any failure (no engine, a crash, a hang, an illegal or malformed
// move, a flood of output, closed pipes, a slow handshake) ends the process
// and leaves the client unusable, with one short reason naming the engine,
// until reset(). One thread at a time may use a client.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/game_state.h"
#include "uciengine/child_process.h"
#include "uciengine/engine_levels.h"
#include "uciengine/uci_coordinates.h"

namespace torvex::uci {

// How the engine numbers the ranks: Auto takes 1-10 for an engine whose
// name starts with "Fairy-Stockfish" and 0-9 for any other.
enum class RankStyle : std::uint8_t { Auto, FromZero, FromOne };

struct EngineSettings {
    std::string program;                 // the settings file's engine=PATH; empty: fairy-stockfish
    const char* pathVariable = nullptr;  // folders to look in; nullptr: the environment's PATH
    std::string variant = "xiangqi";     // sent as UCI_Variant when the engine offers that option
    RankStyle ranks = RankStyle::Auto;
    std::chrono::milliseconds handshakeTime{5000};  // uci to readyok
    std::chrono::milliseconds hangMargin{2000};     // past a move's time, no bestmove is a hang
    std::size_t maxAnswerBytes = 1024 * 1024;       // what one answer may print
};

struct EngineMove {
    Square from = 0;
    Square to = 0;
    bool operator==(const EngineMove&) const = default;
};

// A position as the game knows it: a FEN and the moves played from it.
struct GamePosition {
    std::string fen = StartFen;
    std::vector<EngineMove> moves;
    // The answer must also obey the repetition rule the computer obeys; off
    // for a hint, which is the human's move.
    bool computerToMove = true;
};

struct EngineAnswer {
    enum class Kind : std::uint8_t {
        Move,         // move holds a legal move of the side to move
        Stopped,      // the stop check asked to stop; no move
        NoLegalMove,  // the side to move cannot move; the engine was not asked
        BadPosition,  // the position is not a legal game; the engine stays usable
        Failed,       // reason says why; the client is unusable until reset()
    };
    Kind kind = Kind::Failed;
    EngineMove move;
    std::string reason;
};

class UciEngine {
public:
    explicit UciEngine(EngineSettings engineSettings = {});
    ~UciEngine();  // quit, then kill if need be, and reap
    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    // Starts the engine and completes the handshake, unless it runs already;
    // false when it cannot be used (see failure()).
    bool start();

    // The best move for the side to move under the level's limits. Starts the
    // engine if it is not running. Never waits longer than the level's move
    // time plus the hang margin; when stop returns true the engine is told to
    // stop and the answer is Stopped at once.
    EngineAnswer bestMove(const GamePosition& position, const EngineLevel& level, const StopCheck& stop = {});

    bool usable() const { return failed.empty(); }
    bool running() const { return process.running(); }
    // "<engine>: <reason>", the text of the one message the game shows.
    const std::string& failure() const { return failed; }
    // The engine's name: its id name once it gave one, else the program's.
    const std::string& name() const { return engineName; }
    RankNumbering rankNumbering() const { return numbering; }

    // Forgets a failure and ends the engine; the next request starts it anew.
    void reset();

private:
    bool fail(const std::string& reason);
    bool send(const std::string& line, Clock::time_point deadline);
    // Reads lines until one starting with `word`; false after a failure.
    bool waitFor(const char* word, Clock::time_point deadline, const char* lateReason, std::string& line,
                 const StopCheck& stop = {});
    bool startUnless(const StopCheck& stop);
    bool handshake(const StopCheck& stop);
    bool settleEarlierAnswer(const StopCheck& stop);

    EngineSettings settings;
    ChildProcess process;
    std::string engineName;
    std::string failed;
    RankNumbering numbering = RankNumbering::FromOne;
    bool offersSkill = false;
    bool variantOffered = false;  // the engine has a UCI_Variant option
    bool variantPlayed = false;   // and settings.variant is one of its values
    int skillSent = -1000;
    bool answerOwed = false;  // a stopped search whose bestmove is still to come
    bool stopped = false;     // the last wait ended by the stop check
    std::unique_ptr<GameState> board;
};

}  // namespace torvex::uci
