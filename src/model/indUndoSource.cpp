/*
 * Builds and parses the tab-separated source strings "line", key, number and "cell", reference,
 * column, row. Parsing checks the prefix, splits the rest at every tab and accepts only plain
 * decimal numbers, so a source reads back into the same parts only when its key or reference holds
 * no tab and its numbers are not negative.
 */
#include "model/indUndoSource.h"

#include <cstdlib>
#include <vector>

namespace indUndoSource {

namespace {

constexpr char kLine[] = "line\t";
constexpr char kCell[] = "cell\t";

// The tab-separated fields after a prefix; empty when the source does not begin with it.
std::vector<std::string> Fields(const std::string& source, const std::string& prefix)
{
    std::vector<std::string> out;
    if (source.compare(0, prefix.size(), prefix) != 0)
        return out;
    size_t from = prefix.size();
    for (;;) {
        const size_t tab = source.find('\t', from);
        // A source without a tab gives one field; a trailing tab gives an empty last field. For
        // example, "cell\tA\t2\t5" gives the fields "A", "2" and "5".
        out.push_back(source.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos)
            return out;
        from = tab + 1;
    }
}

bool Number(const std::string& text, int* n)
{
    // At most six digits keeps atoi within int; a sign is refused, so a negative number never
    // parses.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 6)
        return false;
    *n = std::atoi(text.c_str());
    return true;
}

}  // namespace

std::string Line(const std::string& key, int line)
{
    return kLine + key + "\t" + std::to_string(line);
}

std::string Cell(const std::string& sheetReference, int col, int row)
{
    return kCell + sheetReference + "\t" + std::to_string(col) + "\t" + std::to_string(row);
}

bool IsLine(const std::string& source, std::string* key, int* line)
{
    const std::vector<std::string> f = Fields(source, kLine);
    // Exactly two fields are required, so a key holding a tab fails.
    if (f.size() != 2 || f[0].empty() || !Number(f[1], line))
        return false;
    *key = f[0];
    return true;
}

bool IsCell(const std::string& source, std::string* sheetReference, int* col, int* row)
{
    // The reference itself holds no tab; the column and row are the last two fields.
    const std::vector<std::string> f = Fields(source, kCell);
    if (f.size() != 3 || f[0].empty() || !Number(f[1], col) || !Number(f[2], row))
        return false;
    *sheetReference = f[0];
    return true;
}

}  // namespace indUndoSource
