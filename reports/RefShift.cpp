#include "reports/RefShift.h"

#include "reports/CellRef.h"

#include <QString>

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '$' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// One end of a reference: a cell, a whole row or a whole column.
struct End {
    bool hasColumn = false, hasRow = false;
    bool columnFixed = false, rowFixed = false;
    int column = 0, row = 0;
};

// Parses exactly the whole text as one end; false when it is anything else.
bool parseEnd(std::string_view t, End& e) {
    size_t i = 0;
    e = End{};
    bool fixed = i < t.size() && t[i] == '$';
    if (fixed)
        ++i;
    const size_t lettersFrom = i;
    while (i < t.size() && isLetter(t[i]))
        ++i;
    if (i > lettersFrom) {
        if (i - lettersFrom > 3)
            return false;
        e.hasColumn = true;
        e.columnFixed = fixed;
        e.column = CellRef::columnNumber(t.substr(lettersFrom, i - lettersFrom));
        if (e.column == 0)
            return false;
        fixed = i < t.size() && t[i] == '$';
        if (fixed)
            ++i;
    }
    const size_t digitsFrom = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i != t.size())
        return false;
    if (i > digitsFrom) {
        if (i - digitsFrom > 7 || t[digitsFrom] == '0')
            return false;
        e.hasRow = true;
        e.rowFixed = fixed;
        e.row = std::stoi(std::string(t.substr(digitsFrom)));
        if (e.row > CellRef::MaxRow)
            return false;
    } else if (fixed) {
        return false; // "A$" is nothing
    }
    return e.hasColumn || e.hasRow;
}

void writeEnd(std::string& out, const End& e) {
    if (e.hasColumn) {
        if (e.columnFixed)
            out += '$';
        out += CellRef::columnName(e.column).toStdString();
    }
    if (e.hasRow) {
        if (e.rowFixed)
            out += '$';
        out += std::to_string(e.row);
    }
}

int& coordinate(End& e, RefShift::Axis axis) {
    return axis == RefShift::Axis::Rows ? e.row : e.column;
}
bool hasCoordinate(const End& e, RefShift::Axis axis) {
    return axis == RefShift::Axis::Rows ? e.hasRow : e.hasColumn;
}

bool translate(End& e, int relRows, int relColumns) {
    if (e.hasRow && !e.rowFixed)
        e.row += relRows;
    if (e.hasColumn && !e.columnFixed)
        e.column += relColumns;
    return (!e.hasRow || (e.row >= 1 && e.row <= CellRef::MaxRow)) &&
           (!e.hasColumn || (e.column >= 1 && e.column <= CellRef::MaxColumn));
}

// Moves one reference (a single end, or a range when `second` is given); false when gone.
bool moveRef(End& first, End* second, const RefShift& shift, bool onThisSheet, int relRows, int relColumns) {
    if (onThisSheet && shift.fixedOnly) {
        for (End* e : {&first, second}) {
            if (!e || !hasCoordinate(*e, shift.axis))
                continue;
            const bool fixed = shift.axis == RefShift::Axis::Rows ? e->rowFixed : e->columnFixed;
            if (fixed && (coordinate(*e, shift.axis) = shift.single(coordinate(*e, shift.axis))) == 0)
                return false;
        }
    } else if (onThisSheet) {
        if (!second) {
            if (hasCoordinate(first, shift.axis)) {
                int& c = coordinate(first, shift.axis);
                c = shift.single(c);
                if (c == 0)
                    return false;
            }
        } else if (hasCoordinate(first, shift.axis) && hasCoordinate(*second, shift.axis)) {
            if (coordinate(first, shift.axis) > coordinate(*second, shift.axis))
                std::swap(coordinate(first, shift.axis), coordinate(*second, shift.axis));
            const auto [a, b] = shift.range(coordinate(first, shift.axis), coordinate(*second, shift.axis));
            if (a == 0 || b == 0)
                return false;
            coordinate(first, shift.axis) = a;
            coordinate(*second, shift.axis) = b;
        }
    }
    if (!translate(first, relRows, relColumns))
        return false;
    return !second || translate(*second, relRows, relColumns);
}

bool sameSheet(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

} // namespace

RefShift RefShift::none(Axis axis) {
    RefShift s;
    s.axis = axis;
    s.single = [](int i) { return i; };
    s.range = [](int a, int b) { return std::pair{a, b}; };
    return s;
}

RefShift RefShift::insert(Axis axis, int at, int count) {
    RefShift s;
    s.axis = axis;
    s.single = [at, count](int i) { return i >= at ? i + count : i; };
    s.range = [at, count](int a, int b) { return std::pair{a >= at ? a + count : a, b >= at ? b + count : b}; };
    return s;
}

RefShift RefShift::insertedCopy(Axis axis, int at, int count) {
    RefShift s = insert(axis, at, count);
    s.fixedOnly = true;
    return s;
}

RefShift RefShift::fillOutside(int q, int n) {
    RefShift s;
    const int d = n - 1;
    s.single = [q, n, d](int i) {
        if (i < q)
            return i;
        if (i == q)
            return n > 0 ? q : 0;
        return i + d;
    };
    s.range = [q, n, d](int a, int b) -> std::pair<int, int> {
        if (n == 0 && a == q && b == q)
            return {0, 0};
        const int na = a < q ? a : (a == q ? q : a + d);
        const int nb = b < q ? b : (b == q ? (n > 0 ? q + n - 1 : q - 1) : b + d);
        return {na, nb};
    };
    return s;
}

RefShift RefShift::fillInside(int q, int n) {
    RefShift s;
    const int d = n - 1;
    s.single = [q, d](int i) { return i <= q ? i : i + d; };
    s.range = [q, d](int a, int b) { return std::pair{a <= q ? a : a + d, b <= q ? b : b + d}; };
    return s;
}

std::string shiftFormula(std::string_view f, const RefShift& shift, std::string_view sheet, bool onSheet, int relRows,
                         int relColumns) {
    std::string out;
    out.reserve(f.size() + 8);
    std::string pendingSheet;
    bool hasPending = false;
    bool external = false;
    size_t i = 0;
    auto clearPending = [&] {
        hasPending = false;
        external = false;
        pendingSheet.clear();
    };
    while (i < f.size()) {
        const char c = f[i];
        if (c == '"') { // text literal; "" stands for one quote
            size_t j = i + 1;
            while (j < f.size()) {
                if (f[j] == '"') {
                    if (j + 1 < f.size() && f[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, f.size());
            out.append(f.substr(i, j - i));
            i = j;
            clearPending();
            continue;
        }
        if (c == '\'') { // quoted sheet name; '' stands for one apostrophe
            std::string name;
            size_t j = i + 1;
            while (j < f.size()) {
                if (f[j] == '\'') {
                    if (j + 1 < f.size() && f[j + 1] == '\'') {
                        name += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += f[j++];
            }
            j = std::min(j + 1, f.size());
            out.append(f.substr(i, j - i));
            i = j;
            if (i < f.size() && f[i] == '!') {
                out += '!';
                ++i;
                pendingSheet = name;
                hasPending = true;
            }
            continue;
        }
        if (c == '[') { // another workbook, or a table's column: not ours to move
            size_t depth = 0, j = i;
            for (; j < f.size(); ++j) {
                if (f[j] == '[')
                    ++depth;
                else if (f[j] == ']' && --depth == 0)
                    break;
            }
            j = std::min(j + 1, f.size());
            out.append(f.substr(i, j - i));
            i = j;
            external = true;
            continue;
        }
        if (c == '#') { // an error value such as #REF! or #DIV/0!
            size_t j = i + 1;
            while (j < f.size() && (isLetter(f[j]) || isDigit(f[j]) || f[j] == '/'))
                ++j;
            if (j < f.size() && (f[j] == '!' || f[j] == '?'))
                ++j;
            out.append(f.substr(i, j - i));
            i = j;
            clearPending();
            continue;
        }
        if (!isNameChar(c)) {
            out += c;
            ++i;
            if (c != ' ')
                clearPending();
            continue;
        }
        size_t j = i;
        while (j < f.size() && isNameChar(f[j]))
            ++j;
        const std::string_view word = f.substr(i, j - i);
        if (j < f.size() && f[j] == '!') { // an unquoted sheet name
            out.append(word);
            out += '!';
            pendingSheet = std::string(word);
            hasPending = !external;
            i = j + 1;
            continue;
        }
        End first, second;
        if ((j < f.size() && f[j] == '(') || !parseEnd(word, first)) {
            out.append(word);
            i = j;
            clearPending();
            continue;
        }
        // A second end after ":" makes a range; whole rows and columns exist only as ranges.
        bool isRange = false;
        size_t k = j;
        if (k < f.size() && f[k] == ':') {
            size_t m = k + 1;
            while (m < f.size() && isNameChar(f[m]))
                ++m;
            if (parseEnd(f.substr(k + 1, m - k - 1), second) && second.hasRow == first.hasRow &&
                second.hasColumn == first.hasColumn) {
                isRange = true;
                k = m;
            }
        }
        if (!isRange && !(first.hasRow && first.hasColumn)) {
            out.append(word);
            i = j;
            clearPending();
            continue;
        }
        const bool onThisSheet = !external && (hasPending ? sameSheet(pendingSheet, sheet) : onSheet);
        if (moveRef(first, isRange ? &second : nullptr, shift, onThisSheet, relRows, relColumns)) {
            writeEnd(out, first);
            if (isRange) {
                out += ':';
                writeEnd(out, second);
            }
        } else {
            out += "#REF!";
        }
        i = isRange ? k : j;
        clearPending();
    }
    return out;
}

bool formulaLosesRow(std::string_view formula, const RefShift& shift, std::string_view sheet, bool onSheet) {
    const auto errors = [](std::string_view t) {
        size_t count = 0;
        for (size_t at = t.find("#REF!"); at != std::string_view::npos; at = t.find("#REF!", at + 1))
            ++count;
        return count;
    };
    return errors(shiftFormula(formula, shift, sheet, onSheet)) > errors(formula);
}

std::string shiftArea(std::string_view area, const RefShift& shift, bool grow) {
    const size_t colon = area.find(':');
    End first, second;
    if (colon == std::string_view::npos) {
        if (!parseEnd(area, first))
            return std::string(area);
        if (grow && first.hasRow && first.hasColumn) {
            second = first;
            if (!moveRef(first, &second, shift, true, 0, 0))
                return {};
            std::string out;
            writeEnd(out, first);
            if (first.row != second.row || first.column != second.column) {
                out += ':';
                writeEnd(out, second);
            }
            return out;
        }
        if (!moveRef(first, nullptr, shift, true, 0, 0))
            return {};
        std::string out;
        writeEnd(out, first);
        return out;
    }
    if (!parseEnd(area.substr(0, colon), first) || !parseEnd(area.substr(colon + 1), second))
        return std::string(area);
    if (!moveRef(first, &second, shift, true, 0, 0))
        return {};
    std::string out;
    writeEnd(out, first);
    out += ':';
    writeEnd(out, second);
    return out;
}

std::string shiftAreaList(std::string_view areas, const RefShift& shift, bool grow) {
    std::string out;
    size_t i = 0;
    while (i <= areas.size()) {
        size_t j = areas.find(' ', i);
        if (j == std::string_view::npos)
            j = areas.size();
        if (j > i) {
            const std::string moved = shiftArea(areas.substr(i, j - i), shift, grow);
            if (!moved.empty()) {
                if (!out.empty())
                    out += ' ';
                out += moved;
            }
        }
        i = j + 1;
    }
    return out;
}
