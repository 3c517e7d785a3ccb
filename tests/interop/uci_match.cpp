// Plays a short match between two UCI engines for Xiangqi, one of them
// torvex-cli uci, the other Fairy-Stockfish, and fails on anything TORVEX
// gets wrong: an illegal or unreadable move, an answer past its move time,
// an engine that dies. Fairy-Stockfish numbers the ranks 1-10 in UCI where
// TORVEX, like the ICCS notation, numbers them 0-9; the driver converts.
// Legal moves come from Fairy-Stockfish ("go perft 1"), not from TORVEX.
//
// usage: torvex_uci_match TORVEX_CLI FAIRY_STOCKFISH [games] [torvex-ms] [fsf-ms] [max-plies]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

class Engine {
public:
    Engine(const std::string& engineName, const std::vector<std::string>& command) : name(engineName)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) fail("cannot make pipes");
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = fdopen(toChild[1], "w");
        output = fdopen(fromChild[0], "r");
    }
    ~Engine()
    {
        send("quit");
        fclose(input);
        int status = 0;
        waitpid(pid, &status, 0);
        fclose(output);
    }

    void send(const std::string& line)
    {
        std::fprintf(input, "%s\n", line.c_str());
        std::fflush(input);
    }

    std::string readLine()
    {
        std::string line;
        for (int c; (c = std::fgetc(output)) != EOF;) {
            if (c == '\n') return line;
            line += static_cast<char>(c);
        }
        fail(name + " ended its output");
        return line;
    }

    // Lines up to and including the first that starts with `prefix`.
    std::string waitFor(const std::string& prefix, std::vector<std::string>* before = nullptr)
    {
        for (;;) {
            std::string line = readLine();
            if (line.rfind(prefix, 0) == 0) return line;
            if (before != nullptr) before->push_back(line);
        }
    }

    [[noreturn]] static void fail(const std::string& why)
    {
        std::printf("FAIL: %s\n", why.c_str());
        std::fflush(stdout);
        std::exit(1);
    }

    std::string name;

private:
    pid_t pid = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
};

// Ranks 0-9 to 1-10 and back: "h2e2" <-> "h3e3".
std::string toFairy(const std::string& move)
{
    return std::string(1, move[0]) + std::to_string(move[1] - '0' + 1) + move[2] +
           std::to_string(move[3] - '0' + 1);
}

std::string fromFairy(const std::string& move)
{
    // a file letter, a rank 1-10, a file letter, a rank 1-10
    std::size_t second = 1;
    while (second < move.size() && std::isdigit(static_cast<unsigned char>(move[second]))) ++second;
    const int fromRank = std::atoi(move.substr(1, second - 1).c_str());
    const int toRank = std::atoi(move.substr(second + 1).c_str());
    if (fromRank < 1 || fromRank > 10 || toRank < 1 || toRank > 10) return "";
    return std::string(1, move[0]) + static_cast<char>('0' + fromRank - 1) + move[second] +
           static_cast<char>('0' + toRank - 1);
}

std::string join(const std::vector<std::string>& moves, bool fairy)
{
    std::string text;
    for (const std::string& move : moves) text += " " + (fairy ? toFairy(move) : move);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s TORVEX_CLI FAIRY_STOCKFISH [games] [torvex-ms] [fsf-ms] [max-plies]\n",
                     argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const int games = argc > 3 ? std::atoi(argv[3]) : 2;
    const int torvexMs = argc > 4 ? std::atoi(argv[4]) : 200;
    const int fairyMs = argc > 5 ? std::atoi(argv[5]) : 50;
    const int maxPlies = argc > 6 ? std::atoi(argv[6]) : 200;
    // The pipes and the process switch may add a little to the engine's own limit.
    const int allowedMs = torvexMs + 30;

    Engine torvex("torvex-cli uci", {argv[1], "uci"});
    Engine fairy("fairy-stockfish", {argv[2]});
    torvex.send("uci");
    torvex.waitFor("uciok");
    torvex.send("setoption name Seed value 1");
    fairy.send("uci");
    fairy.waitFor("uciok");
    fairy.send("setoption name UCI_Variant value xiangqi");
    for (Engine* engine : {&torvex, &fairy}) {
        engine->send("isready");
        engine->waitFor("readyok");
    }

    int wins = 0, draws = 0, losses = 0;
    long long slowest = 0;
    for (int game = 1; game <= games; ++game) {
        const bool torvexIsLight = game % 2 == 1;
        torvex.send("ucinewgame");
        fairy.send("ucinewgame");
        std::vector<std::string> moves;
        std::string outcome = "draw (move limit)";
        for (int ply = 0; ply < maxPlies; ++ply) {
            // The legal moves, from Fairy-Stockfish.
            fairy.send("position startpos moves" + join(moves, true));
            fairy.send("go perft 1");
            std::vector<std::string> lines;
            fairy.waitFor("Nodes searched", &lines);
            std::set<std::string> legal;
            for (const std::string& line : lines) {
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos) legal.insert(fromFairy(line.substr(0, colon)));
            }
            const bool lightToMove = ply % 2 == 0;
            const bool torvexToMove = lightToMove == torvexIsLight;
            if (legal.empty()) {
                // Checkmated or stalemated, a loss either way: TORVEX must see it so too.
                torvex.send("position startpos moves" + join(moves, false));
                torvex.send("go depth 1");
                const std::string answer = torvex.waitFor("bestmove");
                if (answer != "bestmove (none)")
                    Engine::fail("Fairy-Stockfish finds no legal move after" + join(moves, false) +
                                 ", TORVEX answers '" + answer + "'");
                fairy.send("d");
                const std::string board = fairy.waitFor("Fen:");
                outcome = std::string(torvexToMove ? "Fairy-Stockfish won" : "TORVEX won") + " (" +
                          (lightToMove ? "Light" : "Dark") + " cannot move; " + board + ")";
                break;
            }
            std::string move;
            if (torvexToMove) {
                torvex.send("position startpos moves" + join(moves, false));
                const auto began = std::chrono::steady_clock::now();
                torvex.send("go movetime " + std::to_string(torvexMs));
                const std::string answer = torvex.waitFor("bestmove");
                const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - began)
                                         .count();
                slowest = std::max(slowest, ms);
                if (ms > allowedMs)
                    Engine::fail("TORVEX took " + std::to_string(ms) + " ms for movetime " +
                                 std::to_string(torvexMs));
                move = answer.substr(9, answer.find(' ', 9) - 9);
                if (legal.count(move) == 0)
                    Engine::fail("TORVEX played '" + move + "', not legal after" + join(moves, false));
            } else {
                fairy.send("position startpos moves" + join(moves, true));
                fairy.send("go movetime " + std::to_string(fairyMs));
                const std::string answer = fairy.waitFor("bestmove");
                move = fromFairy(answer.substr(9, answer.find(' ', 9) - 9));
                if (legal.count(move) == 0) Engine::fail("Fairy-Stockfish answered '" + answer + "'");
            }
            moves.push_back(move);
        }
        if (outcome.rfind("TORVEX won", 0) == 0) ++wins;
        if (outcome.rfind("Fairy-Stockfish won", 0) == 0) ++losses;
        if (outcome.rfind("draw", 0) == 0) ++draws;
        std::printf("game %d (TORVEX %s): %s after %zu plies:%s\n", game, torvexIsLight ? "Light" : "Dark",
                    outcome.c_str(), moves.size(), join(moves, false).c_str());
        std::fflush(stdout);
    }
    std::printf("TORVEX %d wins %d draws %d losses; slowest answer %lld ms for movetime %d\n", wins, draws,
                losses, slowest, torvexMs);
    return 0;
}
