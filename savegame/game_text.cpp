#include "game_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace torvex {

namespace {

void appendNumber(std::string& text, long long value)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

// Values separated by single spaces, then a line end.
void appendLine(std::string& text, std::initializer_list<long long> values)
{
    const char* separator = "";
    for (const long long value : values) {
        text += separator;
        appendNumber(text, value);
        separator = " ";
    }
    text += '\n';
}

// Every value followed by a space, then a line end.
template <typename Value>
void appendBoardLine(std::string& text, const Value (&squares)[BoardSquares])
{
    for (const Value value : squares) {
        appendNumber(text, value);
        text += ' ';
    }
    text += '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the text the way a stream of "%d" conversions does: white space is
// skipped, then an optional sign and at least one digit. Values that do not
// fit the field they are read into are refused rather than wrapped.
class GameTextReader {
public:
    explicit GameTextReader(std::string_view text) : rest_(text) {}

    bool readWord(std::string_view& word)
    {
        skipBlanks();
        std::size_t length = 0;
        while (length < rest_.size() && !isBlank(rest_[length])) ++length;
        word = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return length > 0;
    }

    template <typename Field>
    bool read(Field& field)
    {
        skipBlanks();
        const bool hasSign = !rest_.empty() && (rest_.front() == '+' || rest_.front() == '-');
        const std::size_t firstDigit = hasSign ? 1 : 0;
        if (rest_.size() <= firstDigit || !isDigit(rest_[firstDigit])) return false;
        // from_chars takes a minus sign but no plus sign.
        const char* begin = rest_.data() + (rest_.front() == '+' ? 1 : 0);
        long long value = 0;
        const auto [end, error] = std::from_chars(begin, rest_.data() + rest_.size(), value);
        if (error != std::errc{}) return false;
        if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max()) {
            return false;
        }
        field = static_cast<Field>(value);
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }

    template <typename Field, std::size_t Count>
    bool read(Field (&fields)[Count])
    {
        for (Field& field : fields) {
            if (!read(field)) return false;
        }
        return true;
    }

private:
    void skipBlanks()
    {
        while (!rest_.empty() && isBlank(rest_.front())) rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

}  // namespace

std::string writeGame(const SavedGame& game)
{
    std::string text;
    text += GameFileMagic;
    text += '\n';
    appendBoardLine(text, game.boardKind);
    appendBoardLine(text, game.boardSide);
    // Never reads past the record table, whatever the count says.
    const int recordCount = std::clamp<int>(game.recordCount, 0, RecordCapacity);
    appendLine(text, {recordCount});
    for (int i = 0; i < recordCount; ++i) {
        const MoveRecord& move = game.record[i];
        appendLine(text, {move.from, move.to, move.kind, move.side, move.seconds, move.captured});
    }
    appendLine(text, {game.sideToMove, game.otherSide, game.turnStatus});
    appendLine(text, {game.clock.hours, game.clock.minutes, game.clock.seconds});
    appendNumber(text, game.searchDepth);
    return text;
}

std::optional<SavedGame> readGame(std::string_view text)
{
    GameTextReader reader(text);
    std::string_view word;
    if (!reader.readWord(word) || word != GameFileMagic) return std::nullopt;

    SavedGame game;
    if (!reader.read(game.boardKind) || !reader.read(game.boardSide)) return std::nullopt;
    if (!reader.read(game.recordCount)) return std::nullopt;
    // Checked here already: the entries that follow are read into a table of this size.
    if (game.recordCount < 0 || game.recordCount > RecordCapacity) return std::nullopt;
    for (int i = 0; i < game.recordCount; ++i) {
        MoveRecord& move = game.record[i];
        if (!reader.read(move.from) || !reader.read(move.to) || !reader.read(move.kind) ||
            !reader.read(move.side) || !reader.read(move.seconds) || !reader.read(move.captured)) {
            return std::nullopt;
        }
    }
    if (!reader.read(game.sideToMove) || !reader.read(game.otherSide) || !reader.read(game.turnStatus)) {
        return std::nullopt;
    }
    if (!reader.read(game.clock.hours) || !reader.read(game.clock.minutes) ||
        !reader.read(game.clock.seconds)) {
        return std::nullopt;
    }
    if (!reader.read(game.searchDepth)) return std::nullopt;
    if (!isPlayable(game)) return std::nullopt;
    return game;
}

}  // namespace torvex
