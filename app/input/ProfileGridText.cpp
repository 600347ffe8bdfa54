// Reading and writing the profile grid as text: profile files and the clipboard.
#include "core/Frontend.h"
#include "core/Messages.h"
#include "core/TextLines.h"
#include "input/ProfileGrid.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <fstream>

namespace {

// Whether what follows the tab at text[tab] on its line is one field with text: the line then
// has exactly one field more than the grid has columns.
bool OneMoreFieldWithText(std::string_view text, std::size_t tab) {
    // With a grid of three columns, the line "a\tb\tc\td" reaches the tab after c at the last
    // column; the rest, "d", is not empty and holds no tab, so the result is true.
    const std::size_t from = tab + 1;
    const std::size_t end = text.find_first_of("\r\n", from);
    const std::string_view rest =
        text.substr(from, end == std::string_view::npos ? end : end - from);
    return !rest.empty() && rest.find('\t') == std::string_view::npos;
}

// The fields of a line, split at every tab (an empty line has one empty field).
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "a\t\tb" gives "a", "" and "b"; a trailing tab gives a final empty field.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.emplace_back(line.substr(start, tab - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

// The line that starts at from, and where the next one starts (text.size() at the end).
std::pair<std::string_view, std::size_t> LineAt(std::string_view text, std::size_t from) {
    const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
    std::size_t next = end;
    if (next < text.size())
        next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    return {text.substr(from, end - from), next};
}

} // namespace

// The first line of the text as a heading of the grid's loci, with where the data lines start.
std::optional<std::pair<ProfileHeading::Plan, std::size_t>>
ProfileGrid::HeadingOf(std::string_view text) const {
    const auto [first, next] = LineAt(text, 0);
    // Only the first line is offered to ProfileHeading::Read, checked against the loci of the
    // current headings.
    auto plan = ProfileHeading::Read(SplitFields(first), Loci());
    if (!plan)
        return std::nullopt;
    return std::pair{std::move(*plan), next};
}

bool ProfileGrid::LoadText(std::string_view text, Frontend& ui) {
    if (auto heading = HeadingOf(text))
        return LoadWithHeading(text, heading->second, heading->first, ui);
    // The plain load drops the heading state and metadata of an earlier load and starts from an
    // empty grid at the first cell.
    m_withHeading = false;
    ClearMetadata();
    ui.SetStatus("Loading data ...");
    stColumnHint = StColumnHint::None;
    ClearAll();
    current = Cell{1, 0};
    const int lastCol = Columns() - 1;
    int row = 1;
    int col = 0;
    std::string collected;
    // collected holds the field being read; a tab ends a field, and a line break ends both a field
    // and a row.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            // col never passes lastCol, so a tab there means the line has more fields than the
            // grid has columns.
            if (col >= lastCol) {
                MessageBox box = Messages::InvalidDataFile();
                if (!HasStColumn() && OneMoreFieldWithText(text, i)) {
                    stColumnHint = StColumnHint::TickIncludeST;
                    box.lines.emplace_back(kTickIncludeSTLine);
                }
                ui.ShowMessage(box);
                // col equals lastCol here, so every cell of rows 1..row is emptied.
                Delete(Rect{1, 0, row, col});
                ui.SetStatus("");
                return false;
            }
            Set(row, col, std::move(collected));
            collected.clear();
            ++col;
        } else if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            Set(row, col, std::move(collected));
            collected.clear();
            // A break that ends the text opens no row, so a final line break does not count
            // against MaxRows.
            if (i + 1 < text.size()) {
                // When the file has more lines than the grid has rows, the rows filled so far are
                // kept.
                if (row >= MaxRows()) {
                    ui.ShowMessage(Messages::FilePartiallyLoaded());
                    ui.SetStatus("");
                    return false;
                }
                ++row;
                col = 0;
            }
        } else {
            collected += ch;
        }
    }
    // The last line may end without a break, so its last field is stored here.
    if (!collected.empty())
        Set(row, col, std::move(collected));
    ui.SetStatus("");
    return true;
}

bool ProfileGrid::LoadWithHeading(std::string_view text, std::size_t bodyStart,
                                  const ProfileHeading::Plan& plan, Frontend& ui) {
    ui.SetStatus("Loading data ...");
    stColumnHint = StColumnHint::None;
    ClearAll();
    current = Cell{1, 0};
    // The first heading is kept. The loci come from Loci() on the old headings, read before
    // SetHeadings changes whether column 1 is the ST column.
    std::vector<std::string> headings{m_headings.empty() ? std::string("Isolate") : m_headings[0]};
    if (plan.stField)
        headings.emplace_back("ST");
    for (auto& locus : Loci())
        headings.push_back(std::move(locus));
    SetHeadings(std::move(headings));
    m_withHeading = true;
    ClearMetadata();
    m_metadataNames = plan.metadataNames;

    const int firstLocusCol = plan.stField ? 2 : 1;
    // A field the plan lacks, or a line too short to hold it, gives empty text and leaves that
    // cell empty.
    auto field = [](const std::vector<std::string>& fields, std::optional<int> f) {
        return f && static_cast<std::size_t>(*f) < fields.size()
                   ? fields[static_cast<std::size_t>(*f)]
                   : std::string();
    };
    int row = 0;
    for (std::size_t at = bodyStart; at < text.size();) {
        const auto [line, next] = LineAt(text, at);
        at = next;
        // Checked before the row is taken, so a line beyond MaxRows stops the load with the rows
        // read kept; an empty line still takes a row.
        if (row >= MaxRows()) {
            ui.ShowMessage(Messages::FilePartiallyLoaded());
            ui.SetStatus("");
            return false;
        }
        ++row;
        const std::vector<std::string> fields = SplitFields(line);
        // Only too many fields is refused here; unlike the plain load, this empties every row read
        // and gives no ST hint.
        if (static_cast<int>(fields.size()) > plan.fields) {
            ui.ShowMessage(Messages::InvalidDataFile());
            ClearAll();
            ui.SetStatus("");
            return false;
        }
        const std::string st = field(fields, plan.stField);
        Set(row, 0,
            plan.nameField ? field(fields, plan.nameField) : ProfileHeading::NameFromST(st));
        if (plan.stField)
            Set(row, 1, st);
        for (std::size_t l = 0; l < plan.locusFields.size(); ++l)
            Set(row, firstLocusCol + static_cast<int>(l), field(fields, plan.locusFields[l]));
        std::vector<std::string> metadata;
        for (const int f : plan.metadataFields)
            metadata.push_back(field(fields, f));
        // Rows whose metadata are all empty stay unstored, and Metadata reads them as empty.
        if (std::any_of(metadata.begin(), metadata.end(), [](const auto& m) { return !m.empty(); }))
            m_metadata[static_cast<std::size_t>(row - 1)] = std::move(metadata);
    }
    ui.SetStatus("");
    return true;
}

bool ProfileGrid::LoadFile(const std::string& path, Frontend& ui) {
    std::string contents;
    if (!ReadWholeFile(path, contents)) {
        ui.ShowMessage(Messages::FileNotRead(path));
        return false;
    }
    return LoadText(contents, ui);
}

std::string ProfileGrid::SaveText() const {
    std::string text;
    // Without this line, a reload would take the metadata after the loci as extra fields, which
    // LoadText refuses.
    if (m_withHeading || MetadataColumns() > 0) {
        for (int c = 0; c < Columns(); ++c)
            text += (c > 0 ? "\t" : "") + Heading(c);
        for (const auto& name : m_metadataNames)
            text += "\t" + name;
        text += "\r\n";
    }
    for (int r = 1; r <= MaxRows(); ++r) {
        // Rows without text are skipped, so data in rows 1 and 3 reloads into rows 1 and 2.
        if (!RowHasData(r))
            continue;
        text += CopyText(Rect{r, 0, r, Columns() - 1});
        // Every metadata column gets a tab, even when empty, so each line has the heading's field
        // count.
        for (int k = 0; k < MetadataColumns(); ++k)
            text += "\t" + Metadata(r, k);
        text += "\r\n";
    }
    return text;
}

bool ProfileGrid::SaveFile(const std::string& path, Frontend& ui) const {
    ui.SetStatus("Saving file ...");
    const std::string text = SaveText();
    // An empty result from SafeFile::Write counts as saved.
    const bool saved = SafeFile::Write(path, [&](std::ostream& out) { out << text; }).empty();
    ui.SetStatus("");
    if (!saved) {
        ui.ShowMessage(Messages::FileNotSaved(path));
        return false;
    }
    return true;
}

// A paste that runs off the grid is undone: the cells it changed get their old text back, so
// nothing the user had typed is lost.
bool ProfileGrid::Paste(std::string_view text, Frontend& ui) {
    if (auto heading = HeadingOf(text))
        return LoadWithHeading(text, heading->second, heading->first, ui);
    ui.SetStatus("Pasting data ...");
    const Cell start = current;
    const int lastCol = Columns() - 1;
    int row = start.row;
    int col = start.col;
    std::vector<std::pair<Cell, std::string>> changed;
    // store records each cell's old text before writing, and abort puts those texts back in
    // reverse order.
    auto store = [&](std::string value) {
        changed.emplace_back(Cell{row, col}, At(row, col));
        Set(row, col, std::move(value));
    };
    auto abort = [&] {
        ui.ShowMessage(Messages::InvalidPaste());
        for (auto it = changed.rbegin(); it != changed.rend(); ++it)
            Set(it->first.row, it->first.col, std::move(it->second));
        ui.SetStatus("");
        return false;
    };

    // Rows end with CR LF, a lone CR or a lone LF, whatever the program that filled the
    // clipboard wrote; a row end at the very end of the text does not open another row.
    std::string collected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            // A tab at the last column means the pasted row runs off the grid's right side.
            if (col >= lastCol)
                return abort();
            store(std::move(collected));
            collected.clear();
            ++col;
        } else if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            store(std::move(collected));
            collected.clear();
            // A break at the very end of the text finishes the paste without opening another row.
            if (i + 1 >= text.size()) {
                ui.SetStatus("");
                return true;
            }
            // Needing more rows than remain below the start row undoes the whole paste.
            if (row >= MaxRows())
                return abort();
            ++row;
            // Each pasted row starts again at the column where the paste began.
            col = start.col;
        } else {
            collected += ch;
        }
    }
    if (!collected.empty())
        store(std::move(collected));
    ui.SetStatus("");
    return true;
}
