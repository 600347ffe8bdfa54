/*
 * Runs a whole burst in memory. Tokens become records, and records become STs with frequencies. A
 * full allele-match matrix links STs into groups through a recursive search, and each member's
 * SLV, DLV and SAT counts come from matches within its group. A founder sweep then marks each
 * group's founder. Run yields the result and distance texts in the engine's line format, or a
 * failure text without a distance, and WithSparseBlocks rewrites large distance blocks into the
 * sparse form.
 */
#include "ReferenceBurst.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace founderlib::test {

namespace {

const std::string kEnd = "\r\n";

std::string Format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A whole token read with strtol in automatic base; anything left unread makes it no number.
// strtol sees the token as a C string and would stop at a NUL byte, so a token holding one is
// refused here before it could be read as the digits in front of the NUL.
bool ReadNumber(const std::string& token, int& value) {
    if (token.find('\0') != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    // errno is cleared first so that ERANGE can only come from this strtol call; the int range
    // check still matters where long is wider than int.
    errno = 0;
    const long number = std::strtol(token.c_str(), &end, 0);
    // end at the start means no digits were read, and a non-NUL end means characters were left
    // over, as in 12abc.
    if (end == token.c_str() || *end != '\0' || errno == ERANGE || number < INT_MIN ||
        number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

class Engine {
public:
    Engine(int groupDefinition, int locusCount) : g(groupDefinition), loci(locusCount) {}

    ReferenceFiles Run(const std::string& input) {
        std::istringstream words(input);
        std::string token;
        std::vector<int> record;
        // Tokens are split on whitespace and gathered into records of one ST followed by loci
        // alleles; a record still short when input ends is never stored.
        while (words >> token) {
            int number = 0;
            if (!ReadNumber(token, number)) {
                return Failed("Error in input" + kEnd);
            }
            record.push_back(number);
            if (static_cast<int>(record.size()) < loci + 1) {
                continue;
            }
            int found = -1;
            for (int i = 0; i < n; ++i) {
                if (st[i] == record[0]) {
                    found = i;
                }
            }
            // A first sighting stores the ST with frequency 1; a repeat must carry the same allele
            // at every locus, and then only raises the frequency.
            if (found < 0) {
                st.push_back(record[0]);
                alleles.emplace_back(record.begin() + 1, record.end());
                frequency.push_back(1);
                ++n;
            } else {
                for (int l = 0; l < loci; ++l) {
                    if (alleles[found][l] != record[l + 1]) {
                        return Failed(Format("Inconsistency in ST %i", record[0]) + kEnd);
                    }
                }
                ++frequency[found];
            }
            record.clear();
        }

        // match[i][j] counts loci with equal alleles over all ordered pairs, the diagonal
        // included; with i outer and j inner, the duplicate reported is the first in that scan
        // order.
        match.assign(n, std::vector<int>(n, 0));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                for (int l = 0; l < loci; ++l) {
                    match[i][j] += alleles[i][l] == alleles[j][l] ? 1 : 0;
                }
                if (match[i][j] == loci && st[i] != st[j]) {
                    return Failed(Format("STs %i ,", st[i]) +
                                  Format("%i have the same profile", st[j]));
                }
            }
        }

        label.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            // Because groupDefinition <= loci, match[i][i] always meets it, so Dfs labels the root
            // itself before its neighbours.
            if (label[i] == 0) {
                ++currentLabel;
                Dfs(i);
            }
        }

        slv.assign(n, 0);
        dlv.assign(n, 0);
        sat.assign(n, 0);
        // Counts run over ordered pairs within one group and skip full matches, which by now means
        // only i == j. With 7 loci, 6 matches make an SLV, 5 a DLV and fewer a SAT.
        for (int l = 1; l <= currentLabel; ++l) {
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    if (label[i] != l || label[j] != l || match[i][j] == loci) {
                        continue;
                    }
                    if (match[i][j] == loci - 1) {
                        ++slv[i];
                    } else if (match[i][j] == loci - 2) {
                        ++dlv[i];
                    } else {
                        ++sat[i];
                    }
                }
            }
        }

        // The distance starts as an empty string, so a successful run always has a distance text,
        // even with no groups.
        ReferenceFiles files{"", std::string()};
        int groupNumber = 0;
        for (int l = 1; l <= currentLabel; ++l) {
            std::vector<int> members;
            for (int i = 0; i < n; ++i) {
                if (label[i] == l) {
                    members.push_back(i);
                }
            }
            // A one-member group gets no block and no number, so group numbers count only printed
            // groups.
            if (members.size() < 2) {
                continue;
            }
            ++groupNumber;
            const int founder = Founder(members);
            files.result += Format("group: %i", groupNumber) + kEnd;
            files.result += "ST   FREQ  SLV   DLV   SAT" + kEnd;
            for (const int i : members) {
                char line[128];
                std::snprintf(line, sizeof line, "%i%c %i %i %i %i", st[i],
                              i == founder ? '*' : ' ', frequency[i], slv[i], dlv[i], sat[i]);
                files.result += line + kEnd;
            }
            std::string& d = *files.distance;
            d += Format("group: %i", groupNumber) + kEnd;
            // Each row holds a member's ST, then its difference count (loci minus matches) to each
            // earlier member: a lower triangle without the diagonal.
            for (std::size_t k = 0; k < members.size(); ++k) {
                d += Format("%i   ", st[members[k]]);
                for (std::size_t e = 0; e < k; ++e) {
                    d += Format("%i   ", loci - match[members[k]][members[e]]);
                }
                d += kEnd;
            }
            // With no founder the AT line has no line end, so // follows on the same line.
            d += founder >= 0 ? Format("AT   %i", st[founder]) + kEnd : "AT   0";
            d += "//" + kEnd;
        }
        files.result += "Singletons" + kEnd;
        // A position is a singleton when no other position shares its label, listed in table
        // order.
        for (int i = 0; i < n; ++i) {
            int size = 0;
            for (int j = 0; j < n; ++j) {
                size += label[j] == label[i] ? 1 : 0;
            }
            if (size == 1) {
                files.result += Format("%i", st[i]) + kEnd;
            }
        }
        return files;
    }

private:
    // A failed run's text ends with Program exited, without a line end, and carries no distance.
    static ReferenceFiles Failed(const std::string& text) {
        return {text + "Program exited", std::nullopt};
    }

    // Links a to every unlabelled b sharing at least g alleles, recursing once per newly labelled
    // position, so call depth can reach the group size.
    void Dfs(int a) {
        for (int b = 0; b < n; ++b) {
            if (label[b] == 0 && match[a][b] >= g) {
                label[b] = currentLabel;
                Dfs(b);
            }
        }
    }

    // Same rules as the quadratic sweep in the founder tests, applied to one group's table
    // positions in table order; returns a position or -1.
    int Founder(const std::vector<int>& members) const {
        int maxSlv = -1;
        int founder = -1;
        for (const int i : members) {
            if (slv[i] > maxSlv) {
                maxSlv = slv[i];
                founder = i;
            }
        }
        if (maxSlv < 2) {
            return -1;
        }
        bool noFounder = false;
        for (const int i : members) {
            if (slv[i] != maxSlv || i == founder) {
                continue;
            }
            for (const int j : members) {
                if (slv[j] != maxSlv) {
                    continue;
                }
                if (dlv[j] > dlv[i]) {
                    founder = j;
                } else if (j != i && dlv[j] == dlv[i]) {
                    if (frequency[j] > frequency[i]) {
                        founder = j;
                    } else if (frequency[j] == frequency[i]) {
                        noFounder = true;
                    } else {
                        founder = i;
                    }
                }
            }
        }
        return noFounder ? -1 : founder;
    }

    // g is the least number of equal alleles that links two STs.
    int g;
    int loci;
    // n is the number of distinct STs; st, frequency and alleles are indexed by position in order
    // of first record.
    int n = 0;
    std::vector<int> st;
    std::vector<int> frequency;
    std::vector<std::vector<int>> alleles;
    std::vector<std::vector<int>> match;
    std::vector<int> label;
    int currentLabel = 0;
    std::vector<int> slv;
    std::vector<int> dlv;
    std::vector<int> sat;
};

} // namespace

ReferenceFiles ReferenceBurst(const std::string& input, int groupDefinition, int locusCount) {
    return Engine(groupDefinition, locusCount).Run(input);
}

std::string WithSparseBlocks(const std::string& distance, std::size_t limit) {
    // Blocks are cut at their group lines; each is rewritten on its own.
    std::vector<std::string> lines;
    // Each line keeps its CRLF; a last line without one is kept as it stands.
    for (std::size_t start = 0; start < distance.size();) {
        const std::size_t end = distance.find("\r\n", start);
        const std::size_t stop = end == std::string::npos ? distance.size() : end + 2;
        lines.push_back(distance.substr(start, stop - start));
        start = stop;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i].rfind("group: ", 0) != 0) {
            out += lines[i++];
            continue;
        }
        std::size_t rows = 0;
        // A block's rows run up to its AT line, which starts with AT even when // follows on the
        // same line; without an AT line they run to the end.
        while (i + 1 + rows < lines.size() && lines[i + 1 + rows].rfind("AT   ", 0) != 0) {
            ++rows;
        }
        out += lines[i];
        if (rows <= limit) {
            for (std::size_t r = 1; r <= rows; ++r) {
                out += lines[i + r];
            }
        } else {
            out += "sparse\r\n";
            for (std::size_t r = 1; r <= rows; ++r) {
                std::istringstream words(lines[i + r]);
                std::string st;
                words >> st;
                out += st + "   ";
                int difference = 0;
                // The row 12   3   1   2 becomes 12   2:1   3:2, since k counts earlier members
                // from 1 and only differences 1 and 2 are kept.
                for (int k = 1; words >> difference; ++k) {
                    if (difference == 1 || difference == 2) {
                        out += std::to_string(k) + ":" + std::to_string(difference) + "   ";
                    }
                }
                out += "\r\n";
            }
        }
        // The AT line is not consumed here; the next pass copies it as an ordinary line.
        i += 1 + rows;
    }
    return out;
}

} // namespace founderlib::test
