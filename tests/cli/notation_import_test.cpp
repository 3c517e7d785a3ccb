// Game records in the notations players write, read to the positions they
// lead to: WXF, Chinese, short algebraic with ranks 1-10, GBK files, files of
// many games and torvex-cli's import options. The positions after each move
// were checked against Fairy-Stockfish.
#include <gtest/gtest.h>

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
#include "records/move_comment.h"
#include "records/move_notation.h"
#include "records/pgn_collection.h"
#include "records/pgn_game.h"
#include "records/text_encoding.h"
#include "savegame/game_file.h"

namespace torvex::interop {
namespace {

// After 1. h2e2, Dark to move.
constexpr const char* AfterCentralCannon =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1";
// Light's cannons on e4 and e2, rooks on a3 and a2.
constexpr const char* TandemCannonsAndRooks = "3k5/9/9/9/9/4C4/R8/R3C4/9/4K4 w - - 0 1";
// Dark's pawns on c4, c3 and c2; then five, down to c0.
constexpr const char* ThreePawnsOnAFile = "5k3/9/9/9/9/2p6/2p6/2p6/9/4K4 b - - 0 1";
constexpr const char* FivePawnsOnAFile = "5k3/9/9/9/9/2p6/2p6/2p6/2p6/2p1K4 b - - 0 1";
// Light's pawns on c6, c5 and g6, g5: Light's files 7 and 3.
constexpr const char* TandemPawnsOnTwoFiles = "3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4 w - - 0 1";
// Dark's horses on c7 and c5.
constexpr const char* TandemHorses = "4k4/9/2n6/9/2n6/9/9/9/9/3K5 b - - 0 1";
// Light's rooks on i9 and h4 can both reach h9.
constexpr const char* TwoRooksReachH9 = "8R/4k4/9/9/9/7R1/9/9/9/3K5 w - - 0 1";

struct WrittenMove {
    const char* fen;
    const char* written;
    const char* after;  // board and side to move after the move, or nullptr when it must be refused
};

// Board and side to move, the part of a FEN a move changes.
std::string boardAndSide(const std::string& fen)
{
    const std::size_t space = fen.find(' ');
    return fen.substr(0, fen.find(' ', space + 1));
}

void expectMovesLead(const std::vector<WrittenMove>& cases, RankCount ranks)
{
    for (const WrittenMove& entry : cases) {
        SCOPED_TRACE(std::string(entry.fen) + " : " + entry.written);
        EnginePosition position;
        std::string reason;
        ASSERT_TRUE(position.setFen(entry.fen, reason)) << reason;
        BoardMove move;
        const bool found = findWrittenMove(position.state(), entry.written, ranks, move, reason);
        if (entry.after == nullptr) {
            EXPECT_FALSE(found) << coordinateMove(move);
            EXPECT_FALSE(reason.empty());
            continue;
        }
        ASSERT_TRUE(found) << reason;
        ASSERT_TRUE(position.play(move, reason)) << reason;
        EXPECT_EQ(boardAndSide(position.fen()), entry.after);
    }
}

TEST(WxfNotation, MovesLeadToThePositionsFairyStockfishGives)
{
    // Plain, "=" and "." across, full width, H/N and E/B, tandem pieces by
    // "+"/"-" for the file or before the letter, f/r, and pawns of many.
    const std::vector<WrittenMove> cases = {
        {StartFen, "C2.5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "C2=5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "Ｃ２＝５", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "c2.5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "H2+3", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4NC1/9/RNBAKAB1R b"},
        {StartFen, "N2+1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5CN/9/RNBAKAB1R b"},
        {StartFen, "H8+7", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR b"},
        {StartFen, "E3+5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RNBAKA1NR b"},
        {StartFen, "B7+5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RN1AKABNR b"},
        {StartFen, "A4+5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4A4/RNBAK1BNR b"},
        {StartFen, "A6+5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4A4/RNB1KABNR b"},
        {StartFen, "K5+1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4K4/RNBA1ABNR b"},
        {StartFen, "C2+7", "rnbakabCr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b"},
        {StartFen, "C2-1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/7C1/RNBAKABNR b"},
        {StartFen, "P7+1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RNBAKABNR b"},
        {StartFen, "R1+1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/8R/RNBAKABN1 b"},
        {StartFen, "R9+2", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/RC5C1/9/1NBAKABNR b"},
        {StartFen, "R1.2", nullptr},
        {StartFen, "H2.3", nullptr},
        {StartFen, "P7+2", nullptr},
        {StartFen, "C5.4", nullptr},
        {AfterCentralCannon, "H8+7", "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "h2+3", "r1bakabnr/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "C8.5", "rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "P3+1", "rnbakabnr/9/1c5c1/p3p1p1p/2p6/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "E3+5", "rn1akabnr/9/1c2b2c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "Ｈ８＋７", "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {TandemCannonsAndRooks, "C+.4", "3k5/9/9/9/9/5C3/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "C-.6", "3k5/9/9/9/9/4C4/R8/R2C5/9/4K4 b"},
        {TandemCannonsAndRooks, "+C.4", "3k5/9/9/9/9/5C3/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "-C.6", "3k5/9/9/9/9/4C4/R8/R2C5/9/4K4 b"},
        {TandemCannonsAndRooks, "fC+1", "3k5/9/9/9/4C4/9/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "rC+1", "3k5/9/9/9/9/4C4/R3C4/R8/9/4K4 b"},
        {TandemCannonsAndRooks, "＋Ｃ＋１", "3k5/9/9/9/4C4/9/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "C5+1", nullptr},
        {TandemCannonsAndRooks, "R+.8", "3k5/9/9/9/9/4C4/1R7/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "R--2", "3k5/9/9/9/9/4C4/R8/4C4/9/R3K4 b"},
        {TandemCannonsAndRooks, "R-+1", nullptr},
        {TandemCannonsAndRooks, "C++5", "3kC4/9/9/9/9/9/R8/R3C4/9/4K4 b"},
        {ThreePawnsOnAFile, "P+.4", "5k3/9/9/9/9/2p6/2p6/3p5/9/4K4 w"},
        {ThreePawnsOnAFile, "P3.4", "5k3/9/9/9/9/2p6/3p5/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "P-.4", "5k3/9/9/9/9/3p5/2p6/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "3+.4", "5k3/9/9/9/9/2p6/2p6/3p5/9/4K4 w"},
        {ThreePawnsOnAFile, "33.4", "5k3/9/9/9/9/2p6/3p5/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "+P+1", "5k3/9/9/9/9/2p6/2p6/9/2p6/4K4 w"},
        {FivePawnsOnAFile, "++.4", "5k3/9/9/9/9/2p6/2p6/2p6/2p6/3pK4 w"},
        {FivePawnsOnAFile, "P+.4", "5k3/9/9/9/9/2p6/2p6/2p6/3p5/2p1K4 w"},
        {FivePawnsOnAFile, "P3.4", "5k3/9/9/9/9/2p6/2p6/3p5/2p6/2p1K4 w"},
        {FivePawnsOnAFile, "P-.4", "5k3/9/9/9/9/2p6/3p5/2p6/2p6/2p1K4 w"},
        {FivePawnsOnAFile, "--.4", "5k3/9/9/9/9/3p5/2p6/2p6/2p6/2p1K4 w"},
        {TandemPawnsOnTwoFiles, "7+.6", "3k5/9/9/3P2P2/2P3P2/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "3-.4", "3k5/9/9/2P3P2/2P2P3/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "+P7+1", "3k5/9/2P6/6P2/2P3P2/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "+P+1", nullptr},
        {TandemHorses, "H++4", "4k4/9/2n6/9/9/9/3n5/9/9/3K5 w"},
        {TandemHorses, "H-+4", "4k4/9/9/9/2nn5/9/9/9/9/3K5 w"},
        {TandemHorses, "H--2", "1n2k4/9/9/9/2n6/9/9/9/9/3K5 w"},
        {TandemHorses, "H+-2", "4k4/9/1nn6/9/9/9/9/9/9/3K5 w"},
    };
    expectMovesLead(cases, RankCount::FromZero);
}

TEST(ChineseNotation, MovesLeadToThePositionsFairyStockfishGives)
{
    // Simplified and traditional characters, Chinese numerals and digits
    // (ASCII and full width) for either side, 前/后/後/中 and 一 to 五 for
    // tandem pieces, and the file after the place for pawns on two files.
    const std::vector<WrittenMove> cases = {
        {StartFen, "炮二平五", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "马二进三", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4NC1/9/RNBAKAB1R b"},
        {StartFen, "馬八進七", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR b"},
        {StartFen, "傌二进一", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5CN/9/RNBAKAB1R b"},
        {StartFen, "相三进五", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RNBAKA1NR b"},
        {StartFen, "相七進五", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RN1AKABNR b"},
        {StartFen, "仕四进五", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4A4/RNBAK1BNR b"},
        {StartFen, "帅五进一", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4K4/RNBA1ABNR b"},
        {StartFen, "帥五進一", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4K4/RNBA1ABNR b"},
        {StartFen, "炮二进七", "rnbakabCr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b"},
        {StartFen, "炮２进７", "rnbakabCr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b"},
        {StartFen, "兵七进一", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RNBAKABNR b"},
        {StartFen, "车一进一", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/8R/RNBAKABN1 b"},
        {StartFen, "俥九進二", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/RC5C1/9/1NBAKABNR b"},
        {StartFen, "车一平二", nullptr},
        {StartFen, "马二平三", nullptr},
        {StartFen, "兵七进二", nullptr},
        {AfterCentralCannon, "马8进7", "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "马８进７", "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "馬2進3", "r1bakabnr/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "炮８平５", "rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "砲8平5", "rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "包2进7", "rnbakabnr/9/7c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RcBAKABNR w"},
        {AfterCentralCannon, "卒3进1", "rnbakabnr/9/1c5c1/p3p1p1p/2p6/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "象3进5", "rn1akabnr/9/1c2b2c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "士4进5", "rnb1kabnr/4a4/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "将5平4", nullptr},
        {AfterCentralCannon, "車1進1", "1nbakabnr/r8/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {AfterCentralCannon, "马八进七", "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w"},
        {TandemCannonsAndRooks, "前炮平四", "3k5/9/9/9/9/5C3/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "后炮平六", "3k5/9/9/9/9/4C4/R8/R2C5/9/4K4 b"},
        {TandemCannonsAndRooks, "後炮进一", "3k5/9/9/9/9/4C4/R3C4/R8/9/4K4 b"},
        {TandemCannonsAndRooks, "炮前平四", "3k5/9/9/9/9/5C3/R8/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "炮後進一", "3k5/9/9/9/9/4C4/R3C4/R8/9/4K4 b"},
        {TandemCannonsAndRooks, "前车平八", "3k5/9/9/9/9/4C4/1R7/R3C4/9/4K4 b"},
        {TandemCannonsAndRooks, "车后退二", "3k5/9/9/9/9/4C4/R8/4C4/9/R3K4 b"},
        {TandemCannonsAndRooks, "炮五进一", nullptr},
        {ThreePawnsOnAFile, "前卒平4", "5k3/9/9/9/9/2p6/2p6/3p5/9/4K4 w"},
        {ThreePawnsOnAFile, "中卒平４", "5k3/9/9/9/9/2p6/3p5/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "后卒平4", "5k3/9/9/9/9/3p5/2p6/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "卒3平4", "5k3/9/9/9/9/2p6/3p5/2p6/9/4K4 w"},
        {ThreePawnsOnAFile, "前卒进1", "5k3/9/9/9/9/2p6/2p6/9/2p6/4K4 w"},
        {FivePawnsOnAFile, "一卒平4", "5k3/9/9/9/9/2p6/2p6/2p6/2p6/3pK4 w"},
        {FivePawnsOnAFile, "二卒平4", "5k3/9/9/9/9/2p6/2p6/2p6/3p5/2p1K4 w"},
        {FivePawnsOnAFile, "三卒平4", "5k3/9/9/9/9/2p6/2p6/3p5/2p6/2p1K4 w"},
        {FivePawnsOnAFile, "中卒平4", "5k3/9/9/9/9/2p6/2p6/3p5/2p6/2p1K4 w"},
        {FivePawnsOnAFile, "四卒平4", "5k3/9/9/9/9/2p6/3p5/2p6/2p6/2p1K4 w"},
        {FivePawnsOnAFile, "前卒平4", "5k3/9/9/9/9/2p6/2p6/2p6/2p6/3pK4 w"},
        {FivePawnsOnAFile, "后卒平4", "5k3/9/9/9/9/3p5/2p6/2p6/2p6/2p1K4 w"},
        {TandemPawnsOnTwoFiles, "前兵七平六", "3k5/9/9/3P2P2/2P3P2/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "前七进一", "3k5/9/2P6/6P2/2P3P2/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "后兵三平四", "3k5/9/9/2P3P2/2P2P3/9/9/9/9/4K4 b"},
        {TandemPawnsOnTwoFiles, "前兵进一", nullptr},
        {TandemHorses, "前马进4", "4k4/9/2n6/9/9/9/3n5/9/9/3K5 w"},
        {TandemHorses, "後马进４", "4k4/9/9/9/2nn5/9/9/9/9/3K5 w"},
        {TandemHorses, "马前退2", "4k4/9/1nn6/9/9/9/9/9/9/3K5 w"},
    };
    expectMovesLead(cases, RankCount::FromZero);
}

TEST(ShortAlgebraic, RanksOneToTenLeadToThePositionsFairyStockfishGives)
{
    const std::vector<WrittenMove> cases = {
        {StartFen, "Che3", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "Hg3", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4NC1/9/RNBAKAB1R b"},
        {StartFen, "Cxb10", "rCbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/7C1/9/RNBAKABNR b"},
        {StartFen, "Cbxb10+", "rCbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/7C1/9/RNBAKABNR b"},
        {StartFen, "c5", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RNBAKABNR b"},
        {StartFen, "Ke2", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/4K4/RNBA1ABNR b"},
        {StartFen, "h3e3", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "h3-e3", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b"},
        {StartFen, "Ce2", nullptr},
        {StartFen, "Rxh0", nullptr},
        {StartFen, "Ne3", nullptr},
        {TwoRooksReachH9, "Rih10", "7R1/4k4/9/9/9/7R1/9/9/9/3K5 b"},
        {TwoRooksReachH9, "Rhh10", "7RR/4k4/9/9/9/9/9/9/9/3K5 b"},
        {TwoRooksReachH9, "R5h10", "7RR/4k4/9/9/9/9/9/9/9/3K5 b"},
        {TwoRooksReachH9, "Rh10", nullptr},
        {TwoRooksReachH9, "i10i9", "9/4k3R/9/9/9/7R1/9/9/9/3K5 b"},
    };
    expectMovesLead(cases, RankCount::FromOne);
}

TEST(RankCount, EachGameKeepsToTheCountItsMovesFit)
{
    const auto importOf = [](const std::string& pgn, SavedGame& game, std::string& reason,
                             ImportNotes& notes) { return importPgn(pgn, game, reason, &notes); };
    SavedGame game;
    ImportNotes notes;
    std::string reason;

    // Rook moves that are legal either way: the Site of a site that counts 1-10 decides, else 0-9.
    ASSERT_TRUE(importOf("1. Ra2 Ra8 *", game, reason, notes)) << reason;
    EXPECT_FALSE(notes.ranksFromOne);
    EXPECT_EQ(positionFen(game), "1nbakabnr/r8/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/RC5C1/9/1NBAKABNR w - - 0 1");
    ASSERT_TRUE(importOf("[Site \"https://www.pychess.org/x\"]\n1. Ra2 Ra8 *", game, reason, notes))
        << reason;
    EXPECT_TRUE(notes.ranksFromOne);
    EXPECT_EQ(positionFen(game), "1nbakabnr/9/rc5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/R8/1NBAKABNR w - - 0 1");

    // Legal in one count only, whatever the tags say.
    ASSERT_TRUE(importOf("[Site \"pychess\"]\n1. Che2 Hg7 2. Hg2 *", game, reason, notes)) << reason;
    EXPECT_FALSE(notes.ranksFromOne);
    ASSERT_TRUE(importOf("1. Che3 Hg8 2. Hg3 Rh10 *", game, reason, notes)) << reason;
    EXPECT_TRUE(notes.ranksFromOne);

    // Neither: the refusal names the move that failed and what the other count met.
    EXPECT_FALSE(importOf("1. Che3 Hg8 2. Hd8 *", game, reason, notes));
    EXPECT_EQ(reason.rfind("move 2 (Light) 'Hd8': ", 0), 0u) << reason;
    EXPECT_NE(reason.find("with ranks 0-9 (as XBoard writes them) fail at move 1 (Light) 'Che3'"),
              std::string::npos)
        << reason;
}

TEST(MoveComment, ReadsEngineTimesWithDecimalPointsOrCommas)
{
    struct Case {
        const char* comment;
        long long seconds;  // -1: not a time comment
    };
    const Case cases[] = {
        {"+0.12/13 1.0", 1},
        {"-0.07/12 2.6", 3},
        {"+0,04/7 1,7", 2},
        {" +12,50/20 12 ", 12},
        {"0/1 0,4", 0},
        {"+0.1/5", -1},
        {"+0.1/5 1.2 extra", -1},
        {"+0.1/ 5 1", -1},
        {"Xboard adjudication", -1},
        {"+0.1/5 1,", -1},
        {"1/1 99999999999999999999999", 366LL * 24 * 3600},
    };
    for (const Case& entry : cases) {
        long long seconds = -1;
        const bool read = engineCommentSeconds(entry.comment, seconds);
        EXPECT_EQ(read ? seconds : -1, entry.seconds) << entry.comment;
    }
}

TEST(TextEncoding, GbkBecomesUtf8AndOtherBytesStay)
{
    // "炮二平五" in GBK.
    std::string text = "1. \xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5 *";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::Gbk);
    EXPECT_EQ(text, "1. 炮二平五 *");

    text = "\xEF\xBB\xBF[Event \"象棋\"]";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::Utf8);
    EXPECT_EQ(text, "[Event \"象棋\"]");

    for (const char* notUtf8 : {"\xC0\xAF", "\xED\xA0\x80", "\xE8\xB1", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(isUtf8(notUtf8));
    // Ideographic spaces and full-width move numbers, as Chinese texts write them.
    text = "１．炮二平五　马８进７　２．马二进三";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::Utf8);
    EXPECT_EQ(text, "1.炮二平五 马8进7 2.马二进三");
    SavedGame game;
    std::string reason;
    EXPECT_TRUE(importPgn(text, game, reason)) << reason;

    // A stray byte spoils only itself, in either encoding; a text of no
    // well-formed character at all is read as GBK.
    text = "1. 炮二平五 {\xFF} *";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::DamagedUtf8);
    EXPECT_EQ(text, "1. 炮二平五 {\uFFFD} *");
    text = "1. \xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5 {\x80} *";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::DamagedGbk);
    EXPECT_EQ(text, "1. 炮二平五 {\uFFFD} *");
    text = "1. h2e2 {\xFF\xFF} *";
    EXPECT_EQ(decodeToUtf8(text), TextEncoding::DamagedGbk);
    EXPECT_EQ(text, "1. h2e2 {\uFFFD\uFFFD} *");
}

TEST(PgnImport, ReadsChineseResultsAndWxfFormsThatLookLikeMoveNumbers)
{
    SavedGame game;
    std::string reason;
    ImportNotes notes;
    ASSERT_TRUE(importPgn("1. 炮二平五 马８进７ 红胜", game, reason, &notes)) << reason;
    EXPECT_EQ(notes.moves, 2u);
    EXPECT_EQ(game.turnStatus, 2);

    // "33.4" is the middle of three pawns on file 3 going to file 4, not move 33.
    const std::string pgn = std::string("[FEN \"") + ThreePawnsOnAFile + "\"]\n1... 33.4 *";
    ASSERT_TRUE(importPgn(pgn, game, reason, &notes)) << reason;
    EXPECT_EQ(positionFen(game), "5k3/9/9/9/9/2p6/3p5/2p6/9/4K4 w - - 0 1");
}

TEST(PgnCollection, SplitsAFileIntoItsGames)
{
    struct Case {
        const char* text;
        std::vector<std::string> games;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"1. h2e2 h9g7 *", {"1. h2e2 h9g7 *"}},
        {"[Event \"a\"]\n1. h2e2 *\n\n[Event \"b\"]\n[Site \"c\"]\n1. b0c2 1-0\n",
         {"[Event \"a\"]\n1. h2e2 *\n\n", "[Event \"b\"]\n[Site \"c\"]\n1. b0c2 1-0\n"}},
        // A tag line inside a comment is the comment's; a game without tags follows a result.
        {"1. h2e2 {see\n[Event \"x\"]} h9g7 1-0\n1. b0c2 *",
         {"1. h2e2 {see\n[Event \"x\"]} h9g7 1-0\n", "1. b0c2 *"}},
        {"1. 炮二平五 和棋\n1. 炮八平五 *", {"1. 炮二平五 和棋\n", "1. 炮八平五 *"}},
        // A variation left open does not swallow the next game.
        {"1. h2e2 (1. b0c2\n[Event \"b\"]\n1. c3c4 *", {"1. h2e2 (1. b0c2\n", "[Event \"b\"]\n1. c3c4 *"}},
    };
    for (const Case& entry : cases) {
        const std::vector<std::string_view> games = splitPgnGames(entry.text);
        EXPECT_EQ(std::vector<std::string>(games.begin(), games.end()), entry.games) << entry.text;
    }
    EXPECT_EQ(pgnTagValue("[White \"a \\\"b\\\"\"]\n[Black \"c\"]\n1. h2e2 *", "White"), "a \"b\"");
    EXPECT_EQ(pgnTagValue("[White \"a\"]\n1. h2e2 {[Black \"c\"]} *", "Black"), "");
}

// ------------------------------------------------- the collection of records

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string readRecord(const std::string& name)
{
    return readFile(std::filesystem::path(TORVEX_CLI_RECORDS) / name);
}

TEST(Records, EachNotationLeadsToThePositionFairyStockfishGives)
{
    struct Record {
        const char* file;
        std::size_t moves;
        const char* fen;
    };
    constexpr const char* CentralCannon =
        "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w - - 0 1";
    constexpr const char* ElephantOpening =
        "1r2kabr1/4a4/1cncb1n2/pCp1p2Cp/6p2/2P6/P3P1P1P/2N1B1N2/9/1RBAKA1R1 w - - 0 1";
    constexpr const char* DoubledCannons =
        "1rbak2r1/4a4/1cn1b1nc1/p3p3p/2p3p2/4P4/P1PC2P1P/4C1N2/9/RNBAKAB1R w - - 0 1";
    const Record records[] = {
        {"central-cannon-chinese.pgn", 18, CentralCannon},
        {"central-cannon-traditional.pgn", 18, CentralCannon},
        {"central-cannon-gbk.pgn", 18, CentralCannon},
        {"central-cannon-wxf.pgn", 18, CentralCannon},
        {"central-cannon-san10.pgn", 18, CentralCannon},
        {"cannon-takes-pawn-san10.pgn", 10,
         "r1b1kabr1/4a4/1cn4c1/p1p1n1p1p/9/9/P1P1P1P1P/1CN3N2/9/R1BAKABR1 w - - 0 1"},
        {"forum-post.txt", 18, CentralCannon},  // ideographic spaces, full-width numbers, 红胜
        {"elephant-opening-chinese.pgn", 16, ElephantOpening},
        {"elephant-opening-wxf-fullwidth.pgn", 16, ElephantOpening},
        {"doubled-cannons-chinese.pgn", 16, DoubledCannons},
        {"doubled-cannons-wxf.pgn", 16, DoubledCannons},
        {"xboard-decimal-comma.pgn", 5,
         "rnbakab2/8r/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/8R/RNBAKAB2 b - - 0 1"},
    };
    for (const Record& record : records) {
        SCOPED_TRACE(record.file);
        std::string text = readRecord(record.file);
        ASSERT_FALSE(text.empty());
        decodeToUtf8(text);
        SavedGame game;
        std::string reason;
        ImportNotes notes;
        ASSERT_TRUE(importPgn(text, game, reason, &notes)) << reason;
        EXPECT_EQ(notes.moves, record.moves);
        EXPECT_EQ(positionFen(game), record.fen);
    }
}

// ------------------------------------------------- through torvex-cli itself

int runTool(const std::string& arguments, std::string& output)
{
    FILE* pipe = popen((std::string("'") + TORVEX_CLI_PATH + "' " + arguments + " 2>&1").c_str(), "r");
    output.clear();
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CliImportGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("torvex-games-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return "'" + (folder / name).string() + "'"; }

    std::string fenOf(const std::string& name)
    {
        std::string fen;
        EXPECT_EQ(runTool("export --fen " + path(name), fen), 0) << fen;
        return fen;
    }

    std::filesystem::path folder;
    const std::string league = "'" + std::string(TORVEX_CLI_RECORDS) + "/league-round.pgn'";
};

TEST_F(CliImportGames, TakesTheFirstGameSaysHowManyAndPicksAnotherWithGame)
{
    std::string output;
    ASSERT_EQ(runTool("import " + league + " " + path("first.gam"), output), 0) << output;
    EXPECT_NE(output.find("league-round.pgn holds 4 games; imported game 1 (--game N imports another, --all "
                          "FOLDER all of them)"),
              std::string::npos)
        << output;
    EXPECT_EQ(fenOf("first.gam"),
              "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w - - 0 1\n");

    ASSERT_EQ(runTool("import " + league + " " + path("third.gam") + " --game 3", output), 0) << output;
    EXPECT_EQ(output, "");
    EXPECT_EQ(fenOf("third.gam"),
              "1rbak2r1/4a4/1cn1b1nc1/p3p3p/2p3p2/4P4/P1PC2P1P/4C1N2/9/RNBAKAB1R w - - 0 1\n");

    // Refusals name the game, the move, the side and the token, and write nothing.
    EXPECT_EQ(runTool("import " + league + " " + path("fourth.gam") + " --game 4", output), 1);
    EXPECT_NE(output.find("game 4: move 2 (Light) '马二进四': the horse on file 2 cannot go there"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("nothing was written"), std::string::npos) << output;
    EXPECT_EQ(runTool("import " + league + " " + path("ninth.gam") + " --game 9", output), 1);
    EXPECT_NE(output.find("holds 4 games, so there is no game 9; nothing was written"), std::string::npos)
        << output;
    for (const char* bad : {" --game 0", " --game x", " --game", " --all"})
        EXPECT_EQ(runTool("import " + league + " " + path("bad.gam") + bad, output), 2) << bad;
    EXPECT_EQ(runTool("import " + path("missing.pgn") + " --all " + path("none"), output), 1);
    EXPECT_NE(output.find("missing.pgn: no such file"), std::string::npos) << output;
    EXPECT_NE(output.find("nothing was written"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
    EXPECT_FALSE(std::filesystem::exists(folder / "fourth.gam"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ninth.gam"));
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.gam"));
}

TEST_F(CliImportGames, AllWritesEachGameUnderANameNoFileHas)
{
    // A file of the first game's name, in other letters' case, is kept.
    const auto games = folder / "games";
    std::filesystem::create_directories(games);
    {
        std::ofstream existing(games / "王明-李强-1999-11-05.GAM");
        existing << "mine";
    }
    std::string output;
    EXPECT_EQ(runTool("import " + league + " --all '" + games.string() + "'", output), 1) << output;
    EXPECT_NE(output.find("game 4: move 2 (Light) '马二进四'"), std::string::npos) << output;
    EXPECT_NE(output.find("wrote 3 of 4 games to"), std::string::npos) << output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(games))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2012-08-20.gam", "王明-李强-1999-11-05-2.gam",
                                               "王明-李强-1999-11-05.GAM", "陈华-张伟-2005-04-16.gam"}));
    EXPECT_EQ(readFile(games / "王明-李强-1999-11-05.GAM"), "mine");
    EXPECT_EQ(fenOf("games/王明-李强-1999-11-05-2.gam"),
              "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w - - 0 1\n");

    // Again: new names beside the ones just written.
    EXPECT_EQ(runTool("import " + league + " --all '" + games.string() + "'", output), 1) << output;
    EXPECT_TRUE(std::filesystem::exists(games / "2012-08-20-2.gam"));
    EXPECT_TRUE(std::filesystem::exists(games / "王明-李强-1999-11-05-3.gam"));
}

TEST_F(CliImportGames, AllComparesNamesWithTheirLettersLowered)
{
    // Players' names in accented capitals: one lower-case name, and the second
    // game of the same players and day gets its own.
    const auto pgn = folder / "accents.pgn";
    {
        std::ofstream out(pgn);
        out << "[White \"JOS\xc3\x89\"]\n[Black \"\xc3\x89mile\"]\n[Date \"2024.01.02\"]\n\n1. h2e2 h9g7 "
               "*\n\n"
               "[White \"Jos\xc3\xa9\"]\n[Black \"\xc3\x89MILE\"]\n[Date \"2024.01.02\"]\n\n1. h2e2 *\n";
    }
    const auto games = folder / "accented";
    std::string output;
    EXPECT_EQ(runTool("import '" + pgn.string() + "' --all '" + games.string() + "'", output), 0) << output;
    EXPECT_TRUE(std::filesystem::exists(games / "jos\xc3\xa9-\xc3\xa9mile-2024-01-02.gam")) << output;
    EXPECT_TRUE(std::filesystem::exists(games / "jos\xc3\xa9-\xc3\xa9mile-2024-01-02-2.gam")) << output;
}

TEST_F(CliImportGames, SaysWhatTheRecordCannotKeep)
{
    // 130 plies of a rook and a horse walking to and fro beside quiet kings.
    const char* cycle[] = {"a0a1", "e9f9", "g0h2", "f9e9", "a1a0", "e9f9", "h2g0", "f9e9"};
    std::string pgn = "[FEN \"4k4/9/9/9/9/9/9/9/9/R2K2N2 w - - 0 1\"]\n\n";
    for (int i = 0; i < 130; ++i)
        pgn += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + cycle[i % 8] + " ";
    pgn += "*\n";
    std::ofstream(folder / "long.pgn") << pgn;
    std::string output;
    ASSERT_EQ(runTool("import " + path("long.pgn") + " " + path("long.gam"), output), 0) << output;
    EXPECT_NE(output.find("kept the last 64 of 130 moves"), std::string::npos) << output;
    GameState state;
    GameClock clock;
    std::int16_t depth = 0;
    EXPECT_EQ(loadGame((folder / "long.gam").string(), state, clock, depth), GameFileResult::Loaded);
    EXPECT_EQ(state.recordCount, 64);

    // A GBK file goes through the command as it does in-process.
    ASSERT_EQ(
        runTool("import '" + std::string(TORVEX_CLI_RECORDS) + "/central-cannon-gbk.pgn' " + path("gbk.gam"),
                output),
        0)
        << output;
    EXPECT_EQ(fenOf("gbk.gam"),
              "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w - - 0 1\n");
}

}  // namespace
}  // namespace torvex::interop
