/*
 * Turns saved games into PGN text, and PGN or FEN text back into saved games. On export,
 * recordStart takes the record back to its first position and replays it by the rules before
 * exportPgn writes tags, moves and times. On import, importText passes the text to importFen or
 * importPgn; the latter has readPgn split it into tags and moves, settles the rank count once for
 * the game, and plays the moves through an EnginePosition. The Torvex tags carry what standard PGN
 * has no place for, and both directions must agree on them.
 */
#include "records/pgn_game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "engine/difficulty.h"
#include "engine/fen.h"
#include "engine/game_moves.h"
#include "records/chinese_notation.h"
#include "records/move_comment.h"
#include "records/move_notation.h"
#include "records/record_text.h"
#include "records/wxf_notation.h"

namespace torvex::interop {

namespace {

// The longest time one move may be given in a PGN, and the most a clock can
// show when the game loads it.
constexpr long long MaxMoveSeconds = 1000000000;
// The added 3599 is 59 minutes and 59 seconds, so the top hour counts in full.
constexpr long long MaxClockSeconds = MaxLoadedClockHours * 3600LL + 3599;

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string lowerCase(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A record entry's seconds as the move timer keeps them, in 16 bits: a move
// of 32,768 seconds or more shows as a negative number. As a time of its own
// that is the number plus 65,536, which reads back to the same entry.
long long entrySeconds(std::int16_t seconds)
{
    // A move of 40,000 seconds is kept as -25,536, and adding 65,536 gives 40,000 again.
    return seconds < 0 ? seconds + 65536LL : seconds;
}

std::int16_t recordedSeconds(long long seconds)
{
    // Whole multiples of 65,536 are lost: 70,000 seconds are stored as 4,464.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(seconds % 65536));
}

// A saved depth outside the table shows as the level a new player starts at.
const char* depthName(std::int16_t depth)
{
    const Difficulty* level = difficultyByDepth(depth);
    return level != nullptr ? level->name : difficultyByDepth(DefaultDifficultyDepth)->name;
}

// Gives 0 for an unknown name, which importPgn takes as a sign to leave the default depth in
// place.
std::int16_t depthOfName(const std::string& name)
{
    const Difficulty* level = difficultyByName(name);
    return level != nullptr ? level->depth : 0;
}

// 3,725 seconds become "1:02:05", which readClock turns back into 3,725.
std::string clockText(long long seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// "h:mm:ss", "mm:ss" or "ss" as seconds, at most maxSeconds, the parts after
// the leading one at most 59; false if it is none of them.
bool readClock(const std::string& text, long long maxSeconds, long long& seconds)
{
    // Works from the leading part down, multiplying by 60 at each colon: "1:02:05" is (1 * 60 + 2)
    // * 60 + 5 = 3,725. seconds is written on success alone, so a caller's earlier value survives
    // a refusal.
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(':', begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos || parts.size() > 3) break;
        begin = end + 1;
    }
    if (parts.size() > 3) return false;
    // The fraction is cut off, not rounded: "0:03.7" is 3 seconds.
    if (const std::size_t dot = parts.back().find('.'); dot != std::string::npos)
        parts.back().resize(dot);  // fractions of a second
    long long total = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        long long value = 0;
        // The leading part may exceed 59, so "90:00" is 5,400 seconds.
        if (!readNumber(parts[k], 0, k == 0 ? maxSeconds : 59, value)) return false;
        total = total * 60 + value;
        if (total > maxSeconds) return false;
    }
    seconds = total;
    return true;
}

std::unique_ptr<GameState> stateOf(const SavedGame& game)
{
    auto state = std::make_unique<GameState>();
    applySavedGame(game, *state);
    state->soundOn = 0;
    return state;
}

std::string fenOf(const GameState& state)
{
    char text[128];
    writeFen(state, text, sizeof text);
    return text;
}

// The result the position shows: the side to move has lost, or nothing yet.
std::string resultOf(GameState& state)
{
    if (!sideToMoveHasLost(state)) return "*";
    return state.sideToMove == Light ? "0-1" : "1-0";
}

}  // namespace

std::string positionFen(const SavedGame& game)
{
    return fenOf(*stateOf(game));
}

// Checks the record in both directions. Going back from the newest move shows that it fits the
// final position; going forward from the position reached shows that each move is legal by the
// rules. fen is filled in between the two, so it counts when true is returned.
bool recordStart(const SavedGame& game, std::string& fen, std::string& reason)
{
    auto state = stateOf(game);
    for (int i = game.recordCount - 1; i >= 0; --i) {
        const MoveRecord& entry = game.record[i];
        // Before a move is taken back, its piece must stand on the target, belong to the side that
        // moved last, and have left its starting square empty. takeBack works on a state that has
        // passed this test.
        if (entry.side != state->otherSide || state->boardKind[entry.to] != entry.kind ||
            state->boardSide[entry.to] != entry.side || state->boardKind[entry.from] != Empty) {
            reason = "the game's record does not lead to its position (move " + std::to_string(i + 1) + ")";
            return false;
        }
        Square from, to;
        takeBack(*state, from, to);
    }
    fen = fenOf(*state);
    // Forward again by the rules: every recorded move must be legal.
    EnginePosition replay;
    if (!replay.setFen(fen, reason)) return false;
    for (int i = 0; i < game.recordCount; ++i) {
        const BoardMove move{game.record[i].from, game.record[i].to};
        if (!replay.play(move, reason)) {
            reason = "recorded move " + std::to_string(i + 1) + " (" + coordinateMove(move) +
                     ") is not legal: " + reason;
            return false;
        }
    }
    return true;
}

std::string exportPgn(const SavedGame& game, const PgnTags& tags, std::string& reason)
{
    std::string startFen;
    if (!recordStart(game, startFen, reason)) return "";
    auto state = stateOf(game);
    std::string result = "*";
    // Status 2 marks a finished game. The result can still be "*" when the position does not show
    // a loss, and the TorvexTurn tag then keeps the status.
    if (game.turnStatus == 2) result = resultOf(*state);

    std::string text;
    const auto tag = [&text](const char* name, const std::string& value) {
        std::string quoted;
        // Quotes and backslashes get a backslash in front, which readPgn removes again.
        for (char c : value) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        text += std::string("[") + name + " \"" + quoted + "\"]\n";
    };
    tag("Event", tags.event);
    tag("Site", tags.site);
    tag("Date", tags.date);
    tag("Round", tags.round);
    tag("White", tags.white);
    tag("Black", tags.black);
    tag("Result", result);
    tag("Variant", "xiangqi");
    // Without a FEN tag importPgn begins from StartFen, so the usual start needs none.
    if (startFen != StartFen) {
        // Horse and elephant as H and E, the letters Xiangqi GUIs read in a PGN.
        std::string board = startFen.substr(0, startFen.find(' '));
        // The swap runs on the board field alone: in the whole FEN it would also turn the side
        // letter b into e.
        for (char& c : board) {
            if (c == 'N' || c == 'n') c = c == 'N' ? 'H' : 'h';
            if (c == 'B' || c == 'b') c = c == 'B' ? 'E' : 'e';
        }
        tag("SetUp", "1");
        tag("FEN", board + startFen.substr(startFen.find(' ')));
    }
    tag("TorvexClock", clockText(game.clock.hours * 3600LL + game.clock.minutes * 60 + game.clock.seconds));
    tag("TorvexDifficulty", depthName(game.searchDepth));
    // The state of play an import would infer from the moves and the result;
    // a tag where the game's differs.
    const std::int16_t inferredTurn = result != "*" || sideToMoveHasLost(*state) ? 2 : 0;
    // A game marked as going on though its side to move has lost would otherwise come back as
    // over, and a finished one with result "*" as still going on.
    if (game.turnStatus != inferredTurn) tag("TorvexTurn", std::to_string(game.turnStatus));
    text += "\n";

    // Movetext, lines kept under 80 characters.
    std::string line;
    const auto word = [&text, &line](const std::string& item) {
        if (!line.empty() && line.size() + 1 + item.size() > 79) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + item;
    };
    // The board field comes first and holds no space, so the first " b" is the side to move.
    const bool darkFirst = startFen.find(" b") != std::string::npos;
    for (int i = 0; i < game.recordCount; ++i) {
        // With Dark first the first ply is 1, which gives "1...", and the next is 2, which gives
        // "2.".
        const int ply = i + (darkFirst ? 1 : 0);
        if (ply % 2 == 0) {
            word(std::to_string(ply / 2 + 1) + ".");
        } else if (i == 0) {
            word("1...");
        }
        const MoveRecord& entry = game.record[i];
        word(coordinateMove({entry.from, entry.to}));
        // Passed as one item so that no line break falls between %emt and the time: readPgn skips
        // spaces there but not newlines.
        word("{[%emt " + clockText(entrySeconds(entry.seconds)) + "]}");
    }
    word(result);
    text += line + "\n";
    return text;
}

// game is replaced before isPlayable is asked, so its content counts when true is returned.
bool importFen(const std::string& fen, SavedGame& game, std::string& reason)
{
    EnginePosition position;
    if (!position.setFen(fen, reason)) return false;
    game = savedGameOf(position.state(), GameClock{}, DefaultDifficultyDepth, SaveSource::Setup);
    game.turnStatus = 0;
    if (!isPlayable(game)) {
        reason = "the game cannot play this position";
        return false;
    }
    return true;
}

namespace {

struct PgnMove {
    std::string text;
    int number;  // the full-move number it was written under, or 0
    long long seconds = 0;
};

struct PgnReading {
    std::map<std::string, std::string> tags;
    std::vector<PgnMove> moves;
    std::string result = "*";
};

// Chinese results are not listed, because readPgn has chineseResult translate them before it asks.
bool isResult(const std::string& word)
{
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// Tags, moves, move comments (only "%emt" is read) and the result of the
// first game; variations and annotation glyphs are skipped.
bool readPgn(const std::string& text, PgnReading& reading, std::string& reason)
{
    // One pass with a branch for each kind of token; the word branch comes last. number keeps the
    // latest move number read, so a Dark move without one of its own takes Light's.
    std::size_t i = 0;
    int number = 0;
    int variationDepth = 0;
    bool movesStarted = false;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == '[' && variationDepth == 0) {
            if (movesStarted) break;  // the next game's tags
            const std::size_t end = text.find(']', i);
            if (end == std::string::npos) {
                reason = "a tag is not closed";
                return false;
            }
            const std::string inside = text.substr(i + 1, end - i - 1);
            const std::size_t quote = inside.find('"');
            const std::size_t last = inside.rfind('"');
            if (quote != std::string::npos && last > quote) {
                std::string name = inside.substr(0, quote);
                name.erase(std::remove_if(name.begin(), name.end(), isBlank), name.end());
                std::string value;
                for (std::size_t k = quote + 1; k < last; ++k) {
                    if (inside[k] == '\\' && k + 1 < last) ++k;
                    value += inside[k];
                }
                reading.tags[name] = value;
            }
            i = end + 1;
        } else if (c == '{') {
            const std::size_t end = text.find('}', i);
            if (end == std::string::npos) {
                reason = "a comment is not closed";
                return false;
            }
            const std::string comment = text.substr(i + 1, end - i - 1);
            const std::size_t emt = comment.find("%emt");
            // Times belong to the move before the comment, so comments ahead of the first move or
            // inside a variation are passed over.
            if (emt != std::string::npos && variationDepth == 0 && !reading.moves.empty()) {
                std::size_t begin = emt + 4;
                while (begin < comment.size() && comment[begin] == ' ') ++begin;
                std::size_t stop = begin;
                while (stop < comment.size() && comment[stop] != ']' && comment[stop] != ' ') ++stop;
                long long seconds = 0;
                if (readClock(comment.substr(begin, stop - begin), MaxMoveSeconds, seconds))
                    reading.moves.back().seconds = seconds;
            } else if (long long seconds = 0; variationDepth == 0 && !reading.moves.empty() &&
                                              engineCommentSeconds(comment, seconds)) {
                // XBoard's "{score/depth seconds}" after an engine's move.
                reading.moves.back().seconds = seconds;
            }
            i = end + 1;
        } else if (c == ';') {
            const std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '%' && (i == 0 || text[i - 1] == '\n')) {
            const std::size_t end = text.find('\n', i);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '(') {
            ++variationDepth;
            ++i;
        } else if (c == ')') {
            if (variationDepth > 0) --variationDepth;
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && !isBlank(text[end]) &&
                   std::string("{}()[];").find(text[end]) == std::string::npos)
                ++end;
            if (end == i) {
                // A '}' or ']' that closes nothing, or a '[' inside a variation.
                if (variationDepth == 0) {
                    reason = std::string("a '") + c + "' that closes nothing";
                    return false;
                }
                ++i;
                continue;
            }
            std::string word = text.substr(i, end - i);
            i = end;
            if (variationDepth > 0 || word.empty() || word[0] == '$') continue;
            if (const char* chinese = chineseResult(word)) word = chinese;
            if (isResult(word)) {
                reading.result = word;
                // Reading stops at the first result, so later games in the text are not looked at.
                break;
            }
            // A move number: "12." or "12..." possibly glued to its move.
            std::size_t digits = 0;
            while (digits < word.size() && isDigit(word[digits])) ++digits;
            // "12.Che2" sets the number to 12 and leaves "Che2"; "12." alone sets the number for
            // the words after it. A word that is a WXF move keeps its leading digits.
            if (digits > 0 && digits < word.size() && word[digits] == '.' && !isWxfMove(word)) {
                long long value = 0;
                readNumber(word.substr(0, digits), 0, 100000, value);
                number = static_cast<int>(value);
                while (digits < word.size() && word[digits] == '.') ++digits;
                word = word.substr(digits);
                if (word.empty()) continue;
            }
            movesStarted = true;
            reading.moves.push_back({word, number});
        }
    }
    return true;
}

}  // namespace

// The moves are all found and played before game is touched; the clock and playability checks come
// after, so game may be changed although false is returned. notes may be null.
bool importPgn(const std::string& text, SavedGame& game, std::string& reason, ImportNotes* notes)
{
    PgnReading reading;
    if (!readPgn(text, reading, reason)) return false;
    if (const auto variant = reading.tags.find("Variant"); variant != reading.tags.end()) {
        const std::string name = lowerCase(variant->second);
        if (name != "xiangqi" && name != "chinese chess") {
            reason = "the game is of the variant '" + printable(variant->second) + "', not xiangqi";
            return false;
        }
    }
    EnginePosition position;
    const auto fenTag = reading.tags.find("FEN");
    if (!position.setFen(fenTag != reading.tags.end() ? fenTag->second : StartFen, reason)) {
        reason = "the FEN tag is not a position the game accepts: " + reason;
        return false;
    }

    std::vector<std::string> texts;
    for (const PgnMove& written : reading.moves) texts.push_back(written.text);
    std::string rankNote;
    // Must come before the first move is played, as position.fen() is the start the trial runs
    // need.
    const RankCount ranks = decideRankCount(position.fen(), texts, reading.tags, rankNote);

    std::vector<MoveRecord> record;
    long long totalSeconds = 0;
    for (std::size_t k = 0; k < reading.moves.size(); ++k) {
        const PgnMove& written = reading.moves[k];
        GameState& state = position.state();
        const int fullMove = written.number > 0 ? written.number : static_cast<int>(k / 2 + 1);
        const std::string who = state.sideToMove == Light ? "Light" : "Dark";
        BoardMove move;
        std::string why;
        if (!findWrittenMove(state, written.text, ranks, move, why)) {
            reason = "move " + std::to_string(fullMove) + " (" + who + ") '" + printable(written.text) +
                     "': " + why;
            // The brief reason leaves out the rank note, which is added to the full one.
            if (notes != nullptr) notes->briefReason = reason;
            reason += rankNote;
            return false;
        }
        // The entry is filled before the move is played, while the mover is still on its square
        // and the captured piece on the target.
        MoveRecord entry{};
        entry.from = static_cast<std::uint8_t>(move.from);
        entry.to = static_cast<std::uint8_t>(move.to);
        entry.kind = state.boardKind[move.from];
        entry.side = state.boardSide[move.from];
        entry.captured = state.boardKind[move.to];
        entry.seconds = recordedSeconds(written.seconds);
        // Adds the full time, not the 16-bit one in the entry, and caps it at each move so that
        // the sum stays a clock the game can load.
        totalSeconds = std::min(MaxClockSeconds, totalSeconds + written.seconds);
        position.play(move, why);
        record.push_back(entry);
    }

    // The newest moves are the record; the older ones stay in the position.
    game = savedGameOf(position.state(), GameClock{}, DefaultDifficultyDepth, SaveSource::Setup);
    const std::size_t kept = std::min<std::size_t>(record.size(), RecordCapacity);
    game.recordCount = static_cast<std::int16_t>(kept);
    // Copies the tail of the list, oldest of the kept moves first, the order recordStart walks.
    std::copy(record.end() - static_cast<std::ptrdiff_t>(kept), record.end(), game.record);
    if (notes != nullptr) *notes = {record.size(), kept, ranks == RankCount::FromOne, {}};

    // The clock tag outranks the sum of the move times; a tag that cannot be read refuses the
    // import instead of falling back to the sum.
    long long clockSeconds = totalSeconds;
    if (const auto clock = reading.tags.find("TorvexClock");
        clock != reading.tags.end() && !readClock(clock->second, MaxClockSeconds, clockSeconds)) {
        reason = "the TorvexClock tag '" + printable(clock->second) +
                 "' is not a clock the game can show (h:mm:ss, at most " +
                 std::to_string(MaxLoadedClockHours) + " hours)";
        return false;
    }
    game.clock.hours = static_cast<int>(clockSeconds / 3600);
    game.clock.minutes = static_cast<int>(clockSeconds / 60 % 60);
    game.clock.seconds = static_cast<int>(clockSeconds % 60);
    if (const auto depth = reading.tags.find("TorvexDifficulty"); depth != reading.tags.end())
        if (const std::int16_t value = depthOfName(depth->second); value != 0) game.searchDepth = value;

    // Over when the moves show it or the PGN gives a result.
    std::string result = reading.result;
    // The result after the moves outranks the Result tag, which is asked when the moves end in "*"
    // or in none.
    if (const auto tag = reading.tags.find("Result"); result == "*" && tag != reading.tags.end())
        result = tag->second;
    game.turnStatus = sideToMoveHasLost(position.state()) || (isResult(result) && result != "*") ? 2 : 0;
    // Read last, so the tag overrides the inferred status; a value outside -1 to 2 is ignored.
    long long turn = 0;
    if (const auto tag = reading.tags.find("TorvexTurn");
        tag != reading.tags.end() && readNumber(tag->second, -1, 2, turn))
        game.turnStatus = static_cast<std::int16_t>(turn);
    if (!isPlayable(game)) {
        reason = "the game cannot play the position these moves lead to";
        return false;
    }
    return true;
}

// Looks at the shape alone: one line whose first field is letters, digits and nine slashes.
// Whether the rest is a position is left to setFen.
bool looksLikeFen(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
    if (end == std::string::npos || end < begin) return false;
    ++end;
    // npos is larger than end, so a text without line breaks passes; one inside the trimmed text
    // rules a FEN out.
    if (text.find_first_of("\r\n", begin) < end) return false;
    int slashes = 0;
    std::size_t i = begin;
    for (; i < end && !isBlank(text[i]); ++i) {
        const char c = text[i];
        if (c == '/') {
            ++slashes;
        } else if (!isDigit(c) && !std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return slashes == 9;  // between the ten ranks
}

bool importText(std::string text, SavedGame& game, std::string& reason, ImportNotes* notes)
{
    if (notes != nullptr) notes->briefReason.clear();
    // Measured before the byte order mark is removed, so the limit applies to the text as given.
    // The mark itself would otherwise stand in front of the first tag or rank.
    const bool tooLarge = text.size() > MaxImportBytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    bool imported = false;
    if (tooLarge) {
        reason = "larger than " + std::to_string(MaxImportBytes / (1 << 20)) + " MB (" +
                 std::to_string(MaxImportBytes) + " bytes), the most an import reads";
    } else if (std::all_of(text.begin(), text.end(), isBlank)) {
        reason = "empty: neither a PGN game nor a FEN";
    } else if (!looksLikeFen(text)) {
        imported = importPgn(text, game, reason, notes);
    } else {
        const std::size_t begin = text.find_first_not_of(" \t\r\n\f\v");
        const std::size_t end = text.find_last_not_of(" \t\r\n\f\v") + 1;
        imported = importFen(text.substr(begin, end - begin), game, reason);
    }
    // A refusal quotes what it read (a move as written, the other rank count's
    // failure): it is shown on one line, with control bytes escaped.
    if (!imported) {
        reason = printable(reason);
        // importPgn sets a brief reason for a move it cannot find; other refusals use the full
        // one.
        if (notes != nullptr)
            notes->briefReason = notes->briefReason.empty() ? reason : printable(notes->briefReason);
    }
    return imported;
}

}  // namespace torvex::interop
