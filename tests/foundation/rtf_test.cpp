// RTF written by the system and by other editors is read back with its
// formats; no input, however broken, makes the reader fail.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/rich_text.h"
#include "foundation/rtf_reader.h"
#include "foundation/rtf_writer.h"

namespace kelm {
namespace {

TRichTextFormat Fmt(bool bold, bool italic, bool underline, int halfPoints, std::string font = "Arial") {
  return {bold, italic, underline, std::move(font), halfPoints};
}

TRichTextParagraph Para(std::vector<TRichTextRun> runs, TParagraphAlignment a = TParagraphAlignment::Left,
                        bool rtl = false) {
  return {a, rtl, std::move(runs)};
}

TEST(Rtf, WrittenAndReadBackKeepsTextAndFormats) {
  const TRichTextFormat plain = Fmt(false, false, false, 20);
  struct Case {
    const char* what;
    TRichTextDocument document;
  } cases[] = {
      {"empty", {}},
      {"one empty paragraph", {{Para({})}}},
      {"bold, italic, underline and sizes",
       {{Para({{"Total ", plain}, {"due", Fmt(true, false, false, 20)}, {" now", Fmt(false, true, false, 28)},
               {" here", Fmt(false, false, true, 16)}, {" all", Fmt(true, true, true, 48)}})}}},
      {"Arabic text right to left, centred",
       {{Para({{"المجموع: ١٢٣", Fmt(true, false, false, 24, "Tahoma")}}, TParagraphAlignment::Center, true)}}},
      {"French and symbols outside the code page",
       {{Para({{"Été à Zahlé — € ✓ 😀", plain}}, TParagraphAlignment::Right)}}},
      {"characters RTF reserves, tabs and line breaks",
       {{Para({{"a\\b {c} \tx\ny", plain}}, TParagraphAlignment::Justify)}}},
      {"fonts, paragraphs and an empty last one",
       {{Para({{"one", Fmt(false, false, false, 20, "Courier New")}}), Para({{"two", plain}}), Para({})}}},
      {"default font name", {{Para({{"x", Fmt(false, false, false, 20, "")}})}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rtf = WriteRtf(c.document);
    EXPECT_TRUE(IsRichText(rtf));
    for (char ch : rtf) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << "RTF is written in ASCII";
    EXPECT_EQ(ReadRtf(rtf), c.document) << rtf;
  }
}

TEST(Rtf, ReadsWhatOtherEditorsWrite) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string text;
  } cases[] = {
      {"code page 1256 bytes", R"({\rtf1\ansi\ansicpg1256 \'c7\'e1\'d3\'e1\'c7\'e3})", "السلام"},
      {"code page 1252 by default", R"({\rtf1\ansi caf\'e9 \'80})", "café €"},
      {"raw UTF-8 characters", "{\\rtf1 \xd8\xa7\xd9\x84 caf\xc3\xa9}", "ال café"},
      {"raw code page bytes", "{\\rtf1\\ansicpg1256 \xc7\xe1 caf\xe9}", "ال café"},
      {"an overlong raw sequence is code page bytes", "{\\rtf1 a\xc0\x8d b}", "a\u00C0\uFFFD b"},
      {"a font of the Arabic character set", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset178 Tahoma;}}\f1 \'c8})",
       "ب"},
      {"\\u skips one replacement character", R"({\rtf1 \u1576?\u1576\'c8 x})", "بب x"},
      {"\\uc2 skips two, \\uc0 none", R"({\rtf1 {\uc2\u1576??}{\uc0\u1576?}})", "بب?"},
      {"negative \\u above 32767", R"({\rtf1 \u-1279?})", "\uFB01"},
      {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
      {"lone low surrogate", R"({\rtf1 \u-8704?})", "\uFFFD"},
      {"skipped destinations and unknown starred groups",
       R"({\rtf1{\colortbl;\red0\green0\blue0;}{\*\generator Writer;}{\info{\title T}}{\*\unknown x}a{\*\fldinst HYPERLINK}{\fldrslt b}})",
       "ab"},
      {"escaped characters and symbols", R"({\rtf1 \\ \{ \} a\~b \lquote q\rquote  \emdash })",
       "\\ { } a\u00A0b \u2018q\u2019 \u2014"},
      {"paragraphs and line breaks", "{\\rtf1 one\\par two\\line three\\par\r\n}", "one\ntwo\nthree"},
      {"text after the outer group is not read", R"({\rtf1 in}out)", "in"},
      {"missing closing braces", R"({\rtf1 {\b bold)", "bold"},
      {"extra closing brace ends the text", R"({\rtf1 a}}b)", "a"},
      {"huge numbers", R"({\rtf1\fs99999999999999999999 x\u99999999999999 y})", "x"},
      {"cut inside \\'", R"({\rtf1 a\')", "a"},
      {"plain text, one paragraph per line", "first\r\nsecond", "first\nsecond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadRtf(c.rtf).PlainText(), c.text) << c.rtf;
  }
}

TEST(Rtf, FormatsFollowGroupsAndResets) {
  const TRichTextDocument d = ReadRtf(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman{\*\panose 02}Times New Roman;}})"
      R"(\pard\qc\fs28 a{\b b\i c}d\b e\b0\ul f\ulnone\f1 g\plain h\par\pard\qr\rtlpar i\par})");
  ASSERT_EQ(d.paragraphs.size(), 2u);
  const auto& runs = d.paragraphs[0].runs;
  struct Expected {
    std::string text;
    TRichTextFormat format;
  } expected[] = {{"a", Fmt(false, false, false, 28)},
                  {"b", Fmt(true, false, false, 28)},
                  {"c", Fmt(true, true, false, 28)},
                  {"d", Fmt(false, false, false, 28)},
                  {"e", Fmt(true, false, false, 28)},
                  {"f", Fmt(false, false, true, 28)},
                  {"g", Fmt(false, false, false, 28, "Times New Roman")},
                  {"h", Fmt(false, false, false, 24)}};
  ASSERT_EQ(runs.size(), std::size(expected));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].format, expected[i].format) << expected[i].text;
  }
  EXPECT_EQ(d.paragraphs[0].alignment, TParagraphAlignment::Center);
  EXPECT_FALSE(d.paragraphs[0].rightToLeft);
  EXPECT_EQ(d.paragraphs[1].alignment, TParagraphAlignment::Right);
  EXPECT_TRUE(d.paragraphs[1].rightToLeft);
}

// Random bytes, and valid RTF with bytes changed, cut or repeated: the
// reader always answers, and what it answers can be written and read again.
TEST(Rtf, MalformedInputNeverBreaksTheReader) {
  TRichTextDocument sample{{Para({{"Total {x} \\ ", Fmt(true, false, false, 24)}, {"المجموع 😀", Fmt(false, true, true, 20)}},
                                 TParagraphAlignment::Right, true),
                            Para({{"line\tone\ntwo", Fmt(false, false, false, 20, "Tahoma")}})}};
  const std::string valid = WriteRtf(sample) + R"({\*\x{\fonttbl\f9 ;}}\'zz\u\uc\'c)";
  const std::string alphabet = "{}\\'*-0123456789abcdefuxrtfplainpar ;?\xc7\xff\n";
  std::mt19937 random(1756);
  for (int round = 0; round < 3000; ++round) {
    std::string input = round % 3 == 0 ? "{\\rtf" : valid;
    const int edits = 1 + static_cast<int>(random() % 12);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = input.empty() ? 0 : random() % input.size();
      switch (random() % 4) {
        case 0: input.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 1: if (!input.empty()) input[at] = static_cast<char>(random() % 256); break;
        case 2: input.erase(at, random() % 8); break;
        case 3: input.insert(at, input.substr(at, random() % 16)); break;
      }
    }
    TRichTextDocument read;
    ASSERT_NO_THROW(read = ReadRtf(input)) << input;
    if (IsRichText(input)) {
      EXPECT_EQ(ReadRtf(WriteRtf(read)).PlainText(), read.PlainText()) << input;
    }
  }
}

TEST(Rtf, TrailingEmptyLinesAreRemoved) {
  const TRichTextFormat f = Fmt(true, false, false, 20);
  const TRichTextDocument kept{{Para({{"keep", f}}), Para({}), Para({{" x", f}})}};
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  } cases[] = {
      {"plain text", "a \r\nb\t\r\n \r\n\r\n", "a\r\nb"},
      {"rich text with blank last paragraphs",
       WriteRtf({{Para({{"keep", f}}), Para({}), Para({{" x", f}}), Para({{" \t ", f}}), Para({})}}), WriteRtf(kept)},
      {"rich text that ends in text", WriteRtf(kept), WriteRtf(kept)},
      {"rich text with only blank paragraphs", WriteRtf({{Para({{"  ", f}}), Para({})}}), ""},
      {"rich text with no paragraph", "{\\rtf1}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RemoveRichTxtTrailBreakLines(c.text), c.expected);
  }
}

}  // namespace
}  // namespace kelm
