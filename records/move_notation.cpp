/*
 * Finds a written move in whichever notation fits, and works out for a whole game whether its
 * ranks count from 0 or from 1. findWrittenMove tries the file-based notations first and treats
 * what is left as coordinates or short algebraic, whose numbers ranksFromZero shifts to the 0-9
 * count. decideRankCount runs the game through replay under both counts and compares how far each
 * gets, so its answer has to be known before the moves are imported with findWrittenMove.
 */
#include "records/move_notation.h"

#include <algorithm>
#include <cctype>

#include "records/chinese_notation.h"
#include "records/san_notation.h"
#include "records/wxf_notation.h"

namespace torvex::interop {

namespace {

// The text with every rank counted from 0: in short algebraic and
// coordinates, the numbers are the ranks. False when a rank cannot be one in
// the count the game uses.
bool ranksFromZero(const std::string& text, RankCount ranks, std::string& zeroBased, std::string& reason)
{
    // Counting from one, "Che10" becomes "Che9"; text other than digits is copied as it stands.
    zeroBased.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            zeroBased += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const std::string digits = text.substr(i, end - i);
        // Three or more digits become 99, which both counts refuse, so stoi never meets a number
        // too long for it.
        const int rank = digits.size() <= 2 ? std::stoi(digits) : 99;
        if (ranks == RankCount::FromOne) {
            if (rank < 1 || rank > 10) {
                reason = "there is no rank " + digits + " when ranks count 1-10";
                return false;
            }
            zeroBased += std::to_string(rank - 1);
        } else {
            if (rank > 9) {
                reason = "there is no rank " + digits + " when ranks count 0-9";
                return false;
            }
            zeroBased += digits;
        }
        i = end;
    }
    return true;
}

// Digits in WXF and Chinese moves are files or points, so such moves say nothing about the rank
// count.
bool hasRanks(const std::string& text)
{
    FileMove unused;
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           !readWxfMove(text, unused) && !readChineseMove(text, unused);
}

// Plays the moves from fen; the number played before the first that fails,
// with its reason.
std::size_t replay(const std::string& fen, const std::vector<std::string>& moves, RankCount ranks,
                   std::string& reason)
{
    EnginePosition position;
    if (!position.setFen(fen, reason)) return 0;
    // When Dark moves first, move 1 holds Dark's move alone: index 0 is in move 1, indexes 1 and 2
    // in move 2.
    const std::size_t darkFirst = position.state().sideToMove == Dark ? 1 : 0;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        BoardMove move;
        std::string why;
        const char* side = position.state().sideToMove == Light ? "Light" : "Dark";
        if (!findWrittenMove(position.state(), moves[k], ranks, move, why) || !position.play(move, why)) {
            reason = "fail at move " + std::to_string((k + darkFirst) / 2 + 1) + " (" + side + ") '" +
                     moves[k] + "': " + why;
            // k moves went through before this one, so the index is also the count.
            return k;
        }
    }
    return moves.size();
}

// A part of the site's name is enough and case does not matter, so an address containing the name
// matches as well; without a Site tag the answer is false.
bool siteCountsFromOne(const std::map<std::string, std::string>& tags)
{
    const auto site = tags.find("Site");
    if (site == tags.end()) return false;
    std::string name = site->second;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const char* known : {"pychess", "playstrategy"})
        if (name.find(known) != std::string::npos) return true;
    return false;
}

}  // namespace

bool findWrittenMove(GameState& state, const std::string& text, RankCount ranks, BoardMove& move,
                     std::string& reason)
{
    FileMove written;
    if (readWxfMove(text, written) || readChineseMove(text, written))
        return findFileMove(state, written, move, reason);
    std::string zeroBased;
    if (!ranksFromZero(narrowFullWidth(text), ranks, zeroBased, reason)) return false;
    return findMove(state, zeroBased, move, reason);
}

RankCount decideRankCount(const std::string& startFen, const std::vector<std::string>& moves,
                          const std::map<std::string, std::string>& tags, std::string& note)
{
    note.clear();
    // An empty list ends here too, since none_of holds for it.
    if (std::none_of(moves.begin(), moves.end(), hasRanks)) return RankCount::FromZero;
    std::string zeroReason, oneReason;
    const std::size_t fromZero = replay(startFen, moves, RankCount::FromZero, zeroReason);
    const std::size_t fromOne = replay(startFen, moves, RankCount::FromOne, oneReason);
    const std::size_t all = moves.size();
    if (fromZero == all && fromOne == all)
        return siteCountsFromOne(tags) ? RankCount::FromOne : RankCount::FromZero;
    if (fromZero == all) return RankCount::FromZero;
    if (fromOne == all) return RankCount::FromOne;
    // A tie falls through to 0-9. The note carries the reason of the count not chosen, since the
    // caller meets the chosen count's failure itself when it plays the moves.
    if (fromOne > fromZero) {
        note =
            "; the moves fit neither rank count: read with ranks 1-10 (as Fairy-Stockfish writes them), and "
            "with ranks 0-9 (as XBoard writes them) " +
            zeroReason;
        return RankCount::FromOne;
    }
    note =
        "; the moves fit neither rank count: read with ranks 0-9 (as XBoard writes them), and with "
        "ranks 1-10 (as Fairy-Stockfish writes them) " +
        oneReason;
    return RankCount::FromZero;
}

}  // namespace torvex::interop
