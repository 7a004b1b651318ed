/*
 * Tests ItemReader on CR LF text. Items split at commas and line ends, quotes keep blanks and
 * commas, and failures are ProgramErrors whose message gives the file and line.
 */
#include "base/item_reader.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace korva {
namespace {

TEST(ItemReader, TextItemsQuotedAndPlain) {
  // Quoted items keep their blanks and commas, and plain items lose their leading blanks.
  ItemReader r("\"  keeps, commas\"\r\n   plain text, next\r\n\r\n\"a\",\"b\"\r\nlast", "T");
  EXPECT_EQ(r.read_text(), "  keeps, commas");
  // The reader has already passed the first line end, so the line is 2.
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.read_text(), "plain text");
  EXPECT_EQ(r.read_text(), "next");
  EXPECT_EQ(r.read_text(), "");  // an empty line is an empty item
  EXPECT_EQ(r.read_text(), "a");
  EXPECT_EQ(r.read_text(), "b");
  EXPECT_EQ(r.read_text(), "last");
  EXPECT_TRUE(r.at_end());
  // Reading after the last item throws.
  EXPECT_THROW(r.read_text(), ProgramError);
}

TEST(ItemReader, NumbersEndAtCommaBlankOrLineEnd) {
  // The last line ends in a bare LF, and a D exponent reads like E.
  ItemReader r("1.5,-2\r\n 3 4\r\n1E+20,.25\r\n-7.4999\r\n2.5D3\n", "T");
  EXPECT_DOUBLE_EQ(r.read_number(), 1.5);
  EXPECT_DOUBLE_EQ(r.read_number(), -2);
  EXPECT_DOUBLE_EQ(r.read_number(), 3);
  EXPECT_DOUBLE_EQ(r.read_number(), 4);
  EXPECT_DOUBLE_EQ(r.read_number(), 1e20);
  EXPECT_DOUBLE_EQ(r.read_number(), 0.25);
  // -7.4999 becomes -7 as a whole number.
  EXPECT_EQ(r.read_whole_number(), -7);
  EXPECT_DOUBLE_EQ(r.read_number(), 2500);
}

TEST(ItemReader, BadNumbersAndEarlyEndAreProgramErrors) {
  const struct {
    const char* text;
    ErrorNumber error;
  } bad[] = {{"abc", ErrorNumber::type_mismatch},  {"", ErrorNumber::type_mismatch},   {"1.2.3", ErrorNumber::type_mismatch},
             {"inf", ErrorNumber::type_mismatch},  {"nan", ErrorNumber::type_mismatch}, {"0x10", ErrorNumber::type_mismatch},
             {"1e", ErrorNumber::type_mismatch},   {"--1", ErrorNumber::type_mismatch},
             {"1e999", ErrorNumber::overflow},     {"-1e-400", ErrorNumber::overflow}};
  for (const auto& [text, error] : bad) {
    ItemReader r(std::string(text) + "\r\n", "CASE.HTR");
    try {
      r.read_number();
      ADD_FAILURE() << text;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), error) << text;
      EXPECT_NE(std::string(e.what()).find("CASE.HTR line 1"), std::string::npos);
    }
  }
  // An empty item on a present line is a type mismatch, while reading after the last item is
  // input_past_end.
  ItemReader r("1\r\n", "CASE.HTR");
  r.read_number();
  try {
    r.read_number();
    ADD_FAILURE();
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::input_past_end);
  }
}

TEST(ItemReader, LongTextsAreCutAt255ButALongNumberIsAnError) {
  // The 300-character line keeps 255 characters; the rest of the line is dropped, so the next item
  // is "b".
  ItemReader r(std::string(300, 'a') + "\r\nb", "T");
  EXPECT_EQ(r.read_text().size(), 255u);
  EXPECT_EQ(r.read_text(), "b");

  // 5 and zeros with an exponent: 255 characters fit, 260 are 50000, which
  // cut at 255 would have read as 5e254.
  const auto number = [](std::size_t length) {
    // Gives length characters: "5", length - 6 zeros and the five characters "E-250"; for 255 that
    // is 5e249 × 1e-250 = 0.5.
    return "5" + std::string(length - 1 - 5, '0') + "E-250";
  };
  ItemReader fits("1\r\n" + number(255) + "\r\n", "CASE.HTR");
  fits.read_number();
  EXPECT_DOUBLE_EQ(fits.read_number(), 0.5);
  ItemReader too_long("1\r\n" + number(260) + "\r\n", "CASE.HTR");
  too_long.read_number();
  try {
    const double v = too_long.read_number();
    ADD_FAILURE() << "read as " << v;
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::bad_file_data);
    EXPECT_NE(std::string(e.what()).find("CASE.HTR line 2"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace korva
