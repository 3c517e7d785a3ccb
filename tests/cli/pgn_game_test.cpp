// Saved games to PGN and back, moves in the notations other programs write,
// and refusals that name the move at fault.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/engine_position.h"
#include "records/pgn_game.h"
#include "records/record_file.h"
#include "records/san_notation.h"
#include "savegame/game_file.h"

namespace torvex::interop {
namespace {

// One row of the notation table: the text in written is looked up on the position from fen. When
// move is set, the found move must match it exactly; when it is nullptr, the lookup must fail and
// give a reason.
struct NotationCase {
    const char* fen;
    const char* written;
    const char* move;  // ICCS, or nullptr when the text must be refused
};

// Light rooks on a8 and a0 share a file and both reach a5, so "Ra5" is ambiguous and needs a rank
// digit. "Rae8#" still works, because only the a8 rook can get to e8.
constexpr const char* twoRooks = "4k4/R8/9/9/9/9/9/9/9/R2K5 w - - 0 1";
// The horse on c7 guards e8, where Light's rook mates.
constexpr const char* mateSetUp = "3rkr3/R8/2H6/9/3P5/9/9/9/9/3K5 w - - 0 1";
// The rook steps down to a7 and back while Dark's f9 rook goes to f8 and back. The position after
// four plies is therefore mateSetUp again, and a8e8 mates on the fifth.
const std::vector<std::string> mateMoves = {"a8a7", "f9f8", "a7a8", "f8f9", "a8e8"};
constexpr const char* darkFirstFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";
// Dark's rook on h0 checks the king on d0 along the bottom rank. Taking it with h5h0 answers the
// check; h5h4 is a rook's move but leaves the check standing.
constexpr const char* rookTakesChecker = "4k4/9/9/9/7R1/9/9/9/9/3K3r1 w - - 0 1";

TEST(MoveNotation, ReadsCoordinatesAndXboardsShortAlgebraic)
{
    // Piece letters come in pairs, H or N for a horse and E or B for an elephant. A bare "Ce2" or
    // "Ee2" fails since two such pieces reach e2, while "Cxb9" needs no file: only the b2 cannon
    // can jump b7 to take there.
    const NotationCase cases[] = {
        {StartFen, "h2e2", "h2e2"},         {StartFen, "h2-e2", "h2e2"},
        {StartFen, "Hc2", "b0c2"},          {StartFen, "Nc2", "b0c2"},
        {StartFen, "Che2", "h2e2"},         {StartFen, "Ce2", nullptr},
        {StartFen, "Cxb9", "b2b9"},         {StartFen, "Cbxb9+", "b2b9"},
        {StartFen, "c4", "c3c4"},           {StartFen, "Ece2", "c0e2"},
        {StartFen, "Bge2", "g0e2"},         {StartFen, "Ee2", nullptr},
        {StartFen, "Ke1", "e0e1"},          {StartFen, "Hd2", nullptr},
        {StartFen, "e5", nullptr},          {StartFen, "h2h8", nullptr},
        {StartFen, "Zz9", nullptr},         {StartFen, "", nullptr},
        {twoRooks, "R8a5", "a8a5"},         {twoRooks, "R0a5+", "a0a5"},
        {twoRooks, "Ra5", nullptr},         {twoRooks, "Rae8#", "a8e8"},
        {rookTakesChecker, "Rxh0", "h5h0"}, {rookTakesChecker, "Rh4", nullptr},  // leaves the king in check
    };
    for (const NotationCase& entry : cases) {
        SCOPED_TRACE(std::string(entry.fen) + " : " + entry.written);
        EnginePosition position;
        std::string reason;
        ASSERT_TRUE(position.setFen(entry.fen, reason));
        BoardMove move;
        const bool found = findMove(position.state(), entry.written, move, reason);
        if (entry.move == nullptr) {
            // If a move is found by mistake, printing it in ICCS form shows which one the text was
            // taken for.
            EXPECT_FALSE(found) << coordinateMove(move);
            EXPECT_FALSE(reason.empty());
        } else {
            ASSERT_TRUE(found) << reason;
            EXPECT_EQ(coordinateMove(move), entry.move);
        }
    }
}

// A game played from fen by ICCS moves, each taking `seconds` in turn.
SavedGame playedGame(const char* fen, const std::vector<std::string>& moves, std::int16_t status = 0)
{
    // The moves go through the same engine rules as a real game, so an illegal move in a test's
    // list is reported here and not later as a puzzling export or import failure.
    EnginePosition position;
    std::string reason;
    EXPECT_TRUE(position.setFen(fen, reason)) << reason;
    std::vector<MoveRecord> all;
    for (const std::string& text : moves) {
        BoardMove move;
        EXPECT_TRUE(parseCoordinateMove(text, move));
        EXPECT_TRUE(position.play(move, reason)) << text << ": " << reason;
    }
    // The clock of 3:25 is deliberately independent of the move times. The five mating moves add
    // up to only 70 seconds, so a round trip has to carry the clock by itself instead of summing
    // the moves.
    SavedGame game = savedGameOf(position.state(), GameClock{0, 3, 25}, 6, SaveSource::Play);
    // Times run 0, 7, 14, 21, 28, 35 and then 2 for the seventh move (42 % 40). Neighbouring
    // entries differ, so a time attached to the wrong move shows up in the comparison.
    for (int i = 0; i < game.recordCount; ++i) game.record[i].seconds = static_cast<std::int16_t>(i * 7 % 40);
    // Status 2 goes with a finished game and 0 with one still open. Where these tests use 2, the
    // side to move is the loser: Dark after five mating plies, Light after the six plies of the
    // xboard game.
    game.turnStatus = status;
    return game;
}

void expectSameGame(const SavedGame& a, const SavedGame& b)
{
    EXPECT_TRUE(std::equal(a.boardKind, a.boardKind + BoardSquares, b.boardKind));
    EXPECT_TRUE(std::equal(a.boardSide, a.boardSide + BoardSquares, b.boardSide));
    // This stops the helper before the loop can compare entries that only one game has. ASSERT_EQ
    // returns from this function alone, so the calling test carries on with its next game.
    ASSERT_EQ(a.recordCount, b.recordCount);
    for (int i = 0; i < a.recordCount; ++i) {
        SCOPED_TRACE("record entry " + std::to_string(i));
        EXPECT_EQ(a.record[i].from, b.record[i].from);
        EXPECT_EQ(a.record[i].to, b.record[i].to);
        EXPECT_EQ(a.record[i].kind, b.record[i].kind);
        EXPECT_EQ(a.record[i].side, b.record[i].side);
        EXPECT_EQ(a.record[i].seconds, b.record[i].seconds);
        EXPECT_EQ(a.record[i].captured, b.record[i].captured);
    }
    EXPECT_EQ(a.sideToMove, b.sideToMove);
    EXPECT_EQ(a.otherSide, b.otherSide);
    EXPECT_EQ(a.turnStatus, b.turnStatus);
    // Clocks are compared as total seconds, not field by field. The LL factor does the sum in 64
    // bits, which leaves room for clocks of a great many hours.
    EXPECT_EQ(a.clock.hours * 3600LL + a.clock.minutes * 60 + a.clock.seconds,
              b.clock.hours * 3600LL + b.clock.minutes * 60 + b.clock.seconds);
    EXPECT_EQ(a.searchDepth, b.searchDepth);
}

// Works on its own copy of the game and overwrites the leading move times. The list must not be
// longer than the game's record, as the loop checks no bound.
SavedGame withTimes(SavedGame game, const std::vector<std::int16_t>& seconds, int hours)
{
    for (std::size_t i = 0; i < seconds.size(); ++i) game.record[i].seconds = seconds[i];
    game.clock = GameClock{hours, 59, 59};
    return game;
}

std::string exported(const SavedGame& game)
{
    std::string reason;
    // Default tags are passed, so the "?" placeholders and player names that the export tests look
    // for are the exporter's own. On failure the text is empty, with the cause in reason.
    const std::string text = exportPgn(game, PgnTags{}, reason);
    EXPECT_FALSE(text.empty()) << reason;
    return text;
}

TEST(PgnExport, WritesTagsMovesTimesAndTheResult)
{
    // From a set-up position; Light mates.
    const SavedGame game = playedGame(mateSetUp, mateMoves, 2);
    const std::string text = exported(game);
    // Each piece is searched for on its own, so the order of the tags is not fixed by this test.
    // The last piece does fix the line break: the first move line has 76 characters, and the next
    // time comment would take it to 93, past PGN's 80 columns.
    for (const char* wanted :
         {"[Event \"TORVEX game\"]\n", "[Site \"?\"]\n", "[Date \"????.??.??\"]\n", "[Round \"-\"]\n",
          "[White \"Light\"]\n", "[Black \"Dark\"]\n", "[Result \"1-0\"]\n", "[Variant \"xiangqi\"]\n",
          "[SetUp \"1\"]\n", "[FEN \"3rkr3/R8/2H6/9/3P5/9/9/9/9/3K5 w - - 0 1\"]\n",
          "[TorvexClock \"0:03:25\"]\n", "[TorvexDifficulty \"Hard\"]\n",
          "\n1. a8a7 {[%emt 0:00:00]} f9f8 {[%emt 0:00:07]} 2. a7a8 {[%emt 0:00:14]} f8f9\n"
          "{[%emt 0:00:21]} 3. a8e8 {[%emt 0:00:28]} 1-0\n"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\nin\n" << text;
}

TEST(PgnExport, TheStartingPositionNeedsNoFenAndAnOpenGameNoResult)
{
    const std::string text = exported(playedGame(StartFen, {"h2e2", "h9g7"}));
    // Readers assume the usual starting position when there is no FEN tag, so writing one here
    // would be redundant.
    EXPECT_EQ(text.find("[FEN "), std::string::npos);
    EXPECT_NE(text.find("[Result \"*\"]"), std::string::npos);
    EXPECT_NE(text.find("1. h2e2 {[%emt 0:00:00]} h9g7 {[%emt 0:00:07]} *\n"), std::string::npos) << text;

    // Dark first: the FEN says so, horses and elephants as H and E, and the moves begin at "1...".
    const std::string darkFirst = exported(playedGame(darkFirstFen, {"h7e7", "h2e2"}));
    // darkFirstFen is given with n and b for horse and elephant, so this also proves that the
    // exporter rewrites the letters instead of copying the input.
    EXPECT_NE(
        darkFirst.find("[FEN \"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b - - 0 1\"]"),
        std::string::npos)
        << darkFirst;
    // Dark's opening move takes number 1 with three dots, and Light's reply then starts number 2
    // and not 1.
    EXPECT_NE(darkFirst.find("\n1... h7e7 {[%emt 0:00:00]} 2. h2e2 {[%emt 0:00:07]} *\n"), std::string::npos)
        << darkFirst;
}

TEST(PgnExport, ARecordThatDoesNotLeadToTheBoardIsRefused)
{
    SavedGame game = playedGame(StartFen, {"h2e2", "h9g7"});
    // Squares count from a9 along each rank downwards, so d2 is 7 * 9 + 3 = 66 and e2 is 67. Only
    // the record changes; the board keeps its cannon on e2, and replaying the record can no longer
    // reach that board.
    game.record[0].to = 66;  // the cannon "went" to d2, yet stands on e2
    std::string reason;
    EXPECT_TRUE(exportPgn(game, PgnTags{}, reason).empty());
    EXPECT_NE(reason.find("move 1"), std::string::npos) << reason;
}

TEST(PgnRoundTrip, ExportThenImportGivesTheSameGame)
{
    // The negative times are 16-bit patterns of long moves: -1 stands for 65535 seconds (18:12:15)
    // and -32768 for 32768 seconds (9:06:08). They must return with the same bits. The final game
    // checks that import follows the saved status and does not declare the game over because the
    // board shows a mate.
    const std::vector<SavedGame> games = {
        playedGame(StartFen, {}),
        playedGame(StartFen, {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"}),
        playedGame(mateSetUp, mateMoves, 2),
        playedGame(darkFirstFen, {"h7e7", "h2e2", "h9g7"}),
        playedGame(StartFen, {"h2e2", "h9g7"}, 1),  // the computer to move
        // Moves of 9 hours or more show negative seconds; clocks of many hours.
        withTimes(playedGame(StartFen, {"h2e2", "h9g7", "b0c2"}), {-1, -32768, 32767}, 40000),
        withTimes(playedGame(StartFen, {"h2e2"}), {-12345}, MaxLoadedClockHours),
        // A mate on the board, yet the game goes on as the file says.
        playedGame(mateSetUp, mateMoves, 0),
    };
    for (const SavedGame& game : games) {
        SavedGame back;
        std::string reason;
        const std::string text = exported(game);
        ASSERT_TRUE(importPgn(text, back, reason)) << reason << "\n" << text;
        expectSameGame(game, back);
    }
}

TEST(PgnImport, KeepsTheLast64MovesAsTheRecord)
{
    // 80 plies of a horse and a rook walking to and fro beside quiet kings.
    const char* start = "4k4/9/9/9/9/9/9/9/9/R2K2N2 w - - 0 1";
    std::vector<std::string> moves;
    // Eight plies bring the rook, the horse and Dark's king home again. Dark's king uses only the
    // e and f files, so it does not face Light's king on d0, which would make the moves illegal.
    const char* cycle[] = {"a0a1", "e9f9", "g0h2", "f9e9", "a1a0", "e9f9", "h2g0", "f9e9"};
    for (int i = 0; i < 80; ++i) moves.push_back(cycle[i % 8]);
    std::string pgn = "[Variant \"xiangqi\"]\n[FEN \"" + std::string(start) + "\"]\n\n";
    // Light's plies get a move number and Dark's do not: ply 0 is written "1. a0a1" and ply 1 just
    // "e9f9". Each ply carries two seconds.
    for (int i = 0; i < 80; ++i)
        pgn += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + moves[static_cast<std::size_t>(i)] +
               " {[%emt 0:00:02]} ";
    pgn += "*\n";

    SavedGame game;
    std::string reason;
    ASSERT_TRUE(importPgn(pgn, game, reason)) << reason;
    EXPECT_EQ(game.recordCount, 64);
    EXPECT_EQ(positionFen(game), start);  // 80 plies are ten whole cycles
    // Of 80 plies the first 16 are dropped, so the record begins with ply 16. That is the start of
    // the third cycle, a0a1.
    EXPECT_EQ(coordinateMove({game.record[0].from, game.record[0].to}), cycle[16 % 8]);
    // With no clock tag, the clock is the sum over all 80 plies, 80 * 2 = 160 seconds. Counting
    // only the 64 recorded ones would give 128.
    EXPECT_EQ(game.clock.minutes * 60 + game.clock.seconds, 160);
    EXPECT_EQ(game.turnStatus, 0);
    // The folded moves come back as the FEN of the record's start.
    std::string first;
    // Sixteen dropped plies are two whole cycles, so the position from which the kept record
    // starts equals the original one.
    ASSERT_TRUE(recordStart(game, first, reason)) << reason;
    EXPECT_EQ(first, start);
    // The second export has only 64 moves, whose times add up to 128 seconds, yet the clock must
    // still come back as 160.
    SavedGame again;
    ASSERT_TRUE(importPgn(exported(game), again, reason)) << reason;
    expectSameGame(game, again);
}

TEST(PgnImport, ReadsAGameAsXboardSavesIt)
{
    // The text mixes in what an importer has to step over: move numbers inside the Annotator tag,
    // a $1 mark, a side line in parentheses, a comment that is plain prose, and a second game
    // after the result. Only the six main-line moves of the first game may be left.
    const std::string pgn =
        "[Event \"Computer Chess Game\"]\n[Site \"vm\"]\n[Date \"2024.01.01\"]\n[Round \"1\"]\n"
        "[White \"TORVEX\"]\n[Black \"Fairy-Stockfish\"]\n[Result \"0-1\"]\n[TimeControl \"40/10\"]\n"
        "[Variant \"xiangqi\"]\n[Annotator \"1. +0.03   1... +0.12\"]\n\n"
        "1. Che2 {+0.03/5} Hg7 {+0.12/13 1.0} 2. Hg2 {+0.05/5 0.5} Ri8\n{-0.07/12 2.6} 3. Ri1 $1 (3. Rh0 "
        "Rh8) Rf8\n"
        "{Xboard adjudication: Checkmate} 0-1\n\n[Event \"next game\"]\n1. h2e2 *\n";
    SavedGame game;
    std::string reason;
    ASSERT_TRUE(importPgn(pgn, game, reason)) << reason;
    const SavedGame expected = playedGame(StartFen, {"h2e2", "h9g7", "h0g2", "i9i8", "i0i1", "i8f8"}, 2);
    EXPECT_EQ(positionFen(game), positionFen(expected));
    ASSERT_EQ(game.recordCount, 6);
    // Engine comments hold score/depth and then an optional time in seconds: "+0.12/13 1.0" gives
    // 1. The 2.6 after Ri8 is rounded to 3, not cut to 2.
    EXPECT_EQ(game.record[1].seconds, 1);
    EXPECT_EQ(game.record[3].seconds, 3);
    // The final position is no mate, so the status can only come from the 0-1 in the text.
    EXPECT_EQ(game.turnStatus, 2);  // the PGN gives a result
}

TEST(PgnImport, RefusesWithTheMoveAndWhy)
{
    struct Refusal {
        const char* pgn;
        const char* reason;
    };
    // The two Ce2 rows fail for opposite reasons. At the start both cannons reach e2; after h2e2
    // one cannon stands there itself and blocks the square for the other, so none can go.
    const Refusal cases[] = {
        {"1. h2e2 h9g7 2. h2e2 *", "move 2 (Light) 'h2e2': no piece stands on h2"},
        {"1. h2e2 h9g7 2. Ce2 *", "move 2 (Light) 'Ce2': no piece of that kind"},
        {"1. Ce2 *", "move 1 (Light) 'Ce2': more than one piece"},
        {"[FEN \"9/9 w\"]\n1. h2e2 *", "the FEN tag is not a position"},
        {"[Variant \"shogi\"]\n1. P7g7f *", "the game is of the variant 'shogi', not xiangqi"},
        {"1. h2e2 {never closed", "a comment is not closed"},
    };
    for (const Refusal& entry : cases) {
        SavedGame game;
        std::string reason;
        EXPECT_FALSE(importPgn(entry.pgn, game, reason)) << entry.pgn;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The wording after the prefix is free to change.
        EXPECT_EQ(reason.rfind(entry.reason, 0), 0u) << entry.pgn << ": " << reason;
    }
}

// Texts as they come from files and command lines, hostile ones included.
struct TextCase {
    // A std::string and not a C string, because one case contains a zero byte and others are built
    // at run time.
    std::string text;
    const char* refusal;  // start of the reason, or nullptr when it imports
    int moves;            // record entries when it imports
};

TEST(TextImport, DecidesPgnOrFenByContentAndSurvivesHostileText)
{
    using namespace std::string_literals;
    const std::string startFenLine = std::string(StartFen) + "\n";
    // A stray closing bracket is refused in the main line but skipped inside a parenthesised side
    // line, which ends at its ")" whatever else it holds. The two times of 9000000000000000000
    // each fit in 64 signed bits, but their sum does not, so the adding itself must be bounded.
    // The case with a zero byte passes its length, 15, since the text would otherwise end at that
    // byte.
    const TextCase cases[] = {
        // Stray brackets: once an endless loop.
        {"}", "a '}' that closes nothing", 0},
        {"1. h2e2 ]", "a ']' that closes nothing", 0},
        {"1. h2e2 ( [ ) h9g7 *", nullptr, 2},
        {"1. h2e2 ( } ] [ ) *", nullptr, 1},
        // Comments that once overflowed the stack or threw.
        {"1. h2e2 {" + std::string(40000, ' ') + "} *", nullptr, 1},
        {"[Event \"x\"]\n1. h2e2 {1/1 " + std::string(400, '9') + "} *", nullptr, 1},
        {"[Event \"x\"]\n1. h2e2 {1/1 9000000000000000000} h9g7 {1/1 9000000000000000000} *", nullptr, 2},
        // PGN without tags whose first line holds a '/'.
        {"1. h2e2 h9g7 1/2-1/2\n", nullptr, 2},
        {"1. h2e2 {+0.16/5 0.1} h9g7 {-0.20/4 1.5} *\n", nullptr, 2},
        // A byte order mark before a PGN and before a FEN.
        {"\xEF\xBB\xBF[Event \"x\"]\n\n1. h2e2 h9g7 *\n", nullptr, 2},
        {"\xEF\xBB\xBF" + startFenLine, nullptr, 0},
        {"  " + startFenLine + "\n\n", nullptr, 0},
        // UTF-8 in tags, comments and the variant's name.
        {"[Event \"\xc3\xa9t\xc3\xa9 \xe8\xb1\xa1\xe6\xa3\x8b\"]\n[White \"Jos\xc3\xa9\"]\n1. h2e2 "
         "{\xe5\xa5\xbd} *",
         nullptr, 1},
        {"[Variant \"\xe8\xb1\xa1\xe6\xa3\x8b\"]\n1. h2e2 *", "the game is of the variant", 0},
        // Nothing to import, or too much.
        {"", "empty", 0},
        {"\xEF\xBB\xBF \r\n\t", "empty", 0},
        {std::string(MaxImportBytes + 1, ' '), "larger than 1 MB", 0},
        // Bytes a terminal or GUI would trip on come back escaped.
        {"1. h2e2 h\x01\x1b *", "move 1 (Dark) 'h\\x01\\x1B'", 0},
        // Also where the refusal quotes the move a second time, for the other rank count.
        {std::string("1. h2e\x15\0g7 1/2\n", 15), "move 1 (Light) 'h2e\\x15\\x00g7'", 0},
        // Clocks and times out of range are refused, not wrapped.
        {"[TorvexClock \"" + std::to_string(MaxLoadedClockHours + 1LL) + ":00:00\"]\n1. h2e2 *",
         "the TorvexClock tag", 0},
        {"[TorvexClock \"0:61:00\"]\n1. h2e2 *", "the TorvexClock tag", 0},
    };
    for (const TextCase& entry : cases) {
        // Some texts run to more than a megabyte, so only the first 80 characters go into a
        // failure message.
        SCOPED_TRACE(entry.text.substr(0, 80));
        SavedGame game;
        std::string reason;
        const bool imported = importText(entry.text, game, reason);
        if (entry.refusal != nullptr) {
            EXPECT_FALSE(imported);
            EXPECT_EQ(reason.rfind(entry.refusal, 0), 0u) << reason;
            // The cast matters where char is signed: the bytes of a UTF-8 variant name would be
            // negative and count as control characters. Such names may stay in the reason as they
            // are; control bytes and DEL may not.
            EXPECT_TRUE(std::none_of(reason.begin(), reason.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            })) << reason;
            continue;
        }
        ASSERT_TRUE(imported) << reason;
        EXPECT_TRUE(isPlayable(game));
        EXPECT_EQ(game.recordCount, entry.moves);
        EXPECT_LE(game.clock.hours, MaxLoadedClockHours);
    }
    // Summed times saturate: the clock shows the most it can.
    SavedGame game;
    std::string reason;
    // 277777:46:40 is exactly 1000000000 seconds. Two such moves make 2000000000 seconds, or
    // 555555:33:20, which gives the hours expected below.
    ASSERT_TRUE(importText("1. h2e2 {[%emt 277777:46:40]} h9g7 {[%emt 277777:46:40]} *", game, reason))
        << reason;
    EXPECT_EQ(game.clock.hours, 555555);
    // A move time keeps only its low 16 bits: 1000000000 % 65536 is 51712, which reads as -13824
    // in a signed field. The clock is summed from the full times, so this wrap does not reach it.
    EXPECT_EQ(game.record[0].seconds, static_cast<std::int16_t>(1000000000LL % 65536));
}

TEST(FenImport, GivesASetUpPositionWithAnEmptyRecordAndClock)
{
    SavedGame game;
    std::string reason;
    // The text stops after the side to move and uses E and H. The position is accepted, and
    // positionFen below fills in the remaining fields and writes B and N, unlike the PGN export
    // with its H and E.
    ASSERT_TRUE(importFen("3k5/9/9/9/9/9/9/9/3p5/2E1K1H2 b", game, reason)) << reason;
    EXPECT_EQ(game.recordCount, 0);
    EXPECT_EQ(game.clock.hours + game.clock.minutes + game.clock.seconds, 0);
    EXPECT_EQ(game.sideToMove, Dark);
    EXPECT_EQ(positionFen(game), "3k5/9/9/9/9/9/9/9/3p5/2B1K1N2 b - - 0 1");
    // Three ranks instead of ten are refused.
    EXPECT_FALSE(importFen("3k5/9/9 w", game, reason));
}

// ------------------------------------------------- through torvex-cli itself

int runTool(const std::string& arguments, std::string& output)
{
    FILE* pipe = popen((std::string("'") + TORVEX_CLI_PATH + "' " + arguments + " 2>&1").c_str(), "r");
    output.clear();
    char buffer[4096];
    // Reading goes on to the end of the output before pclose waits for the program; a program
    // still writing to a full pipe could not finish.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliImportExport, AFenGoesInAndComesOutAndABadPgnWritesNothing)
{
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // files.
    const auto folder = std::filesystem::temp_directory_path() / ("torvex-pgn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string gam = (folder / "set.gam").string();
    std::string output;
    EXPECT_EQ(runTool("import '3k5/9/9/9/9/9/9/9/3p5/2B1K1N2 w' '" + gam + "'", output), 0) << output;
    EXPECT_EQ(runTool("export --fen '" + gam + "'", output), 0) << output;
    // The comparison is exact and output includes the error stream, so a stray warning would fail
    // it too. The missing FEN fields have been filled in.
    EXPECT_EQ(output, "3k5/9/9/9/9/9/9/9/3p5/2B1K1N2 w - - 0 1\n");
    GameState state;
    GameClock clock;
    std::int16_t depth = 0;
    // The file is also loaded through the game's own loader, so it has to be a valid saved game
    // and not just something the tool can read back.
    EXPECT_EQ(loadGame(gam, state, clock, depth), GameFileResult::Loaded);

    const std::string pgn = (folder / "bad.pgn").string();
    std::FILE* file = std::fopen(pgn.c_str(), "w");
    std::fputs("1. h2e2 h9g7 2. h2h9 *\n", file);
    // Closing flushes the text to disk; the tool, a separate process, might otherwise see an empty
    // file.
    std::fclose(file);
    const std::string never = (folder / "never.gam").string();
    // The cannon left h2 on move 1, so the second h2 move has no piece. The checks below want exit
    // code 1, the move named, and no output file created.
    EXPECT_EQ(runTool("import '" + pgn + "' '" + never + "'", output), 1);
    EXPECT_NE(output.find("move 2 (Light) 'h2h9'"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(never));
    EXPECT_EQ(runTool("export '" + (folder / "missing.gam").string() + "'", output), 1);
    std::filesystem::remove_all(folder);
}

TEST(CliImportExport, RefusesItsOwnInputAPipeAndAMissingPath)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("torvex-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string pgn = (folder / "game.pgn").string();
    const std::string text = "[Event \"x\"]\n\n1. h2e2 h9g7 *\n";
    std::FILE* file = std::fopen(pgn.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    // The link has a different path but leads to the same file, so comparing the two path strings
    // would not be enough to protect the input.
    std::filesystem::create_symlink(pgn, folder / "link.pgn");
    const std::string fifo = (folder / "fifo.pgn").string();
    // Opening a pipe that has no writer blocks, so the tool must look at the file type before it
    // opens the path, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = (folder / "out.gam").string();

    struct CliCase {
        std::string arguments;
        const char* says;
    };
    // The path "no/such.pgn" contains slashes like a FEN but must be reported as a missing file.
    // The last row is a real FEN attempt with ten pieces on a nine-file rank.
    const CliCase cases[] = {
        {"import '" + pgn + "' '" + pgn + "'", "is the input file itself"},
        {"import '" + pgn + "' '" + (folder / "link.pgn").string() + "'", "is the input file itself"},
        {"import '" + fifo + "' '" + out + "'", "not a regular file"},
        {"import '" + (folder / "no" / "such.pgn").string() + "' '" + out + "'", "no such file"},
        {"import 'rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w' '" + out + "'",
         "not a valid Xiangqi FEN"},
    };
    for (const CliCase& entry : cases) {
        SCOPED_TRACE(entry.arguments);
        std::string output;
        EXPECT_EQ(runTool(entry.arguments, output), 1) << output;
        EXPECT_NE(output.find(entry.says), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Both attempts to import the file onto itself must have left its bytes untouched, which an
    // output opened before the check would have emptied.
    std::ifstream kept(pgn, std::ios::binary);
    std::ostringstream contents;
    contents << kept.rdbuf();
    EXPECT_EQ(contents.str(), text);

    // A collection runs to megabytes: a file above one game's limit is read,
    // and its last game imported.
    std::string output;
    {
        // Each game takes 936 bytes, so 1200 of them make 1123200, just over 1 MB. The block ends
        // the stream's life, and so flushes it, before the size is checked and the tool runs.
        std::ofstream many(pgn, std::ios::binary | std::ios::trunc);
        const std::string game = "[Event \"League\"]\n{" + std::string(900, 'x') + "}\n1. h2e2 h9g7 *\n\n";
        for (int i = 0; i < 1200; ++i) many << game;
    }
    ASSERT_GT(std::filesystem::file_size(pgn), MaxImportBytes);
    EXPECT_EQ(runTool("import '" + pgn + "' '" + out + "' --game 1200", output), 0) << output;
    EXPECT_TRUE(std::filesystem::exists(out));
    // The successful import created this file; it has to go, or the last check that nothing was
    // written would fail.
    std::filesystem::remove(out);
    // Growing the file to one byte over the limit is enough to trigger the refusal, with no need
    // to write 16 MB of games.
    std::filesystem::resize_file(pgn, MaxRecordFileBytes + 1);
    EXPECT_EQ(runTool("import '" + pgn + "' '" + out + "'", output), 1);
    EXPECT_NE(output.find("larger than 16 MB"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torvex::interop
