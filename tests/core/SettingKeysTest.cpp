/*
 * Tests the SettingValue readers, which turn one key=value setting into a typed value. Each reader
 * returns an empty message when it succeeds, or a message naming the key, the value and what was
 * expected. Every reader test passes its Cases to Check along with a lambda that calls the reader
 * and writes what it stored as text. The lambda writes only on success, so a refused value must
 * leave "-" in place. RequireChecked is tested last: it throws an internal AppError only when it
 * is given a message.
 */
#include "core/SettingKeys.h"

#include "platform/AppError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// What one reader made of one value: its message, and the value it stored ("-" when none).
struct Case {
    const char* name;
    std::string value;
    std::string message;
    // The stored value as the test's lambda writes it, or "-" when nothing should be stored.
    std::string stored;
};

template <typename Read> void Check(const std::vector<Case>& cases, Read read) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "-" stays only if the lambda never writes. This catches a reader that reports success
        // but stores nothing, and a refused value that still produces something to store.
        std::string stored = "-";
        EXPECT_EQ(read(c.value, stored), c.message);
        EXPECT_EQ(stored, c.stored);
    }
}

// A message puts "key=value" in double quotes, then a colon, then "expected" and the description.
// An empty value still shows "key=".
TEST(SettingKeys, MessagesNameTheKeyTheValueAndWhatWasExpected) {
    EXPECT_EQ(SettingValue::Expected("group", "x", "a whole number from 1 to 7"),
              "\"group=x\": expected a whole number from 1 to 7");
    EXPECT_EQ(SettingValue::Expected("out", "", "a file name"), "\"out=\": expected a file name");
    EXPECT_EQ(SettingValue::Unknown("colour"), "unknown setting \"colour\"");
}

TEST(SettingKeys, ReadFlagTakesZeroOrOneOnly) {
    // Only exactly "0" and "1" are taken. "01" is refused, even though it would read as 1.
    Check({{"zero", "0", "", "0"},
           {"one", "1", "", "1"},
           {"two", "2", "\"st=2\": expected 0 or 1", "-"},
           {"leading zero", "01", "\"st=01\": expected 0 or 1", "-"},
           {"word", "yes", "\"st=yes\": expected 0 or 1", "-"},
           {"empty", "", "\"st=\": expected 0 or 1", "-"}},
          [](const std::string& value, std::string& stored) {
              bool flag = false;
              std::string message = SettingValue::ReadFlag("st", value, flag);
              if (message.empty())
                  stored = flag ? "1" : "0";
              return message;
          });
}

TEST(SettingKeys, ReadTextRefusesTheEmptyText) {
    // A blank is accepted as a name, and only the empty text is refused. Because the lambda stores
    // whenever the optional holds a value, a refused read must leave the optional empty.
    Check({{"file", "tree.nwk", "", "tree.nwk"},
           {"blank is a name", " ", "", " "},
           {"empty", "", "\"newick=\": expected a file name", "-"}},
          [](const std::string& value, std::string& stored) {
              std::optional<std::string> text;
              std::string message = SettingValue::ReadText("newick", value, "a file name", text);
              if (text)
                  stored = *text;
              return message;
          });
}

TEST(SettingKeys, ReadNamesSplitsAtSemicolonsAndRefusesEmptyNames) {
    const std::string refused = "\": expected locus names joined by \";\"";
    // The lambda puts "|" after each name, so "abcZ|adk|" shows exactly two names. An empty piece
    // anywhere, including one after a trailing semicolon, refuses the whole value.
    Check({{"one", "abcZ", "", "abcZ|"},
           {"two", "abcZ;adk", "", "abcZ|adk|"},
           {"empty", "", "\"loci=" + refused, "-"},
           {"empty between", "abcZ;;adk", "\"loci=abcZ;;adk" + refused, "-"},
           {"trailing semicolon", "abcZ;", "\"loci=abcZ;" + refused, "-"}},
          [](const std::string& value, std::string& stored) {
              std::vector<std::string> names;
              std::string message =
                  SettingValue::ReadNames("loci", value, "locus names joined by \";\"", names);
              if (message.empty()) {
                  stored.clear();
                  for (const auto& name : names)
                      stored += name + "|";
              }
              return message;
          });
}

TEST(SettingKeys, ReadWordTakesOneOfTheWordsExactly) {
    Check(
        {{"first", "two", "", "0"},
         {"second", "derived", "", "1"},
         {"letter case counts", "Two", "\"test=Two\": expected two or derived", "-"},
         {"empty", "", "\"test=\": expected two or derived", "-"}},
        [](const std::string& value, std::string& stored) {
            std::size_t index = 0;
            // Index is the word's place in the list, so "two" gives 0 and "derived" gives 1.
            // Letter case must match.
            std::string message = SettingValue::ReadWord("test", value, {"two", "derived"}, index);
            if (message.empty())
                stored = std::to_string(index);
            return message;
        });
}

TEST(SettingKeys, ReadWholeNumberTakesDigitsWithinTheRange) {
    const std::string expected = "\": expected a whole number from 1 to 255";
    // Only plain decimal digits are taken. Leading zeros are fine, so "0000000000007" reads as 7.
    // A sign, blank, point or "0x" is refused, and a value too large for an int gets the same
    // range message.
    Check({{"low end", "1", "", "1"},
           {"high end", "255", "", "255"},
           {"leading zeros", "0000000000007", "", "7"},
           {"below", "0", "\"group=0" + expected, "-"},
           {"above", "256", "\"group=256" + expected, "-"},
           {"huge", "99999999999999999999999", "\"group=99999999999999999999999" + expected, "-"},
           {"sign", "+3", "\"group=+3" + expected, "-"},
           {"blank", " 3", "\"group= 3" + expected, "-"},
           {"decimal", "2.5", "\"group=2.5" + expected, "-"},
           {"hexadecimal", "0x10", "\"group=0x10" + expected, "-"},
           {"empty", "", "\"group=" + expected, "-"}},
          [](const std::string& value, std::string& stored) {
              int number = -1;
              std::string message = SettingValue::ReadWholeNumber("group", value, 1, 255, number);
              if (message.empty())
                  stored = std::to_string(number);
              return message;
          });
}

TEST(SettingKeys, ReadNumberChoiceTakesOneOfTheNumbersInTheGivenForm) {
    const std::string expected = "\": expected 100, 1000 or 10000";
    Check({{"first", "100", "", "100"},
           {"last", "10000", "", "10000"},
           {"leading zero", "0100", "", "100"},
           {"nine digits", "000000100", "", "100"},
           {"ten digits", "0000000100", "\"trials=0000000100" + expected, "-"},
           {"between", "500", "\"trials=500" + expected, "-"},
           {"word", "many", "\"trials=many" + expected, "-"}},
          [](const std::string& value, std::string& stored) {
              int trials = 0;
              // maxDigits counts leading zeros too. "000000100" has nine digits and reads as 100,
              // while "0000000100" has ten and is refused although it equals 100. A number between
              // the choices, such as 500, is refused.
              std::string message = SettingValue::ReadNumberChoice(
                  "trials", value, {100, 1000, 10000}, trials, WholeNumberForm{.maxDigits = 9});
              if (message.empty())
                  stored = std::to_string(trials);
              return message;
          });
}

// A non-empty message becomes an AppError numbered kInternal. Its text starts with the name, then
// "settings not checked before the run: ", then the message.
TEST(SettingKeys, RequireCheckedThrowsOnlyForAProblem) {
    EXPECT_NO_THROW(SettingValue::RequireChecked("UPGMA", ""));
    EXPECT_THROW(
        {
            try {
                SettingValue::RequireChecked("UPGMA", "unknown setting \"x\"");
            } catch (const AppError& e) {
                EXPECT_EQ(e.Number(), AppError::kInternal);
                EXPECT_STREQ(e.what(),
                             "UPGMA settings not checked before the run: unknown setting \"x\"");
                // Throwing again lets EXPECT_THROW see the AppError after the checks inside the
                // catch.
                throw;
            }
        },
        AppError);
}

} // namespace
