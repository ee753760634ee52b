/*
 * Runs short markup strings through the rich text parser and checks the flat list of characters
 * and the list of links that come back. A table of cases compares a printable form of the result,
 * its link count and the separately computed visible count. The other tests look at the style held
 * by each character, the span a link covers, tag stripping, and parsing with markup turned off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::RichText;

namespace {

struct Case {
    const char* name;
    const char* markup;
    const char* shown;  // characters as parsed, "\n" for breaks, "@" for an inline sprite
    int links;
};

std::string Shown(const RichText::Parsed& p) {
    std::string out;
    for (const auto& c : p.characters) {
        // The sprite index is tested first because 0 is a valid sprite, as in the inline sprites
        // case; below zero the character is plain text and its codepoint is printed.
        if (c.sprite >= 0) out += '@';
        else RichText::AppendUtf8(out, c.codepoint);
    }
    return out;
}

TEST(RichTextParse, CharactersShownAndCounted) {
    const Case cases[] = {
        {"plain", "Hello", "Hello", 0},
        {"bold", "<b>Rare</b> or <b>Uncommon</b>", "Rare or Uncommon", 0},
        {"nested colour and size", "<color=#FF0054><size=22>Title</size></color><br>Name<br>", "Title\nName\n", 0},
        {"short colour tag", "<#00FF00>up</color>", "up", 0},
        {"lone < before a closing tag", "<b><#FF0000><</b>", "<", 0},
        {"lone > is text", "<b><#00FF00>></b>", ">", 0},
        {"< with no >", "a < b", "a < b", 0},
        {"unknown tag stays", "<blink>x</blink>", "<blink>x</blink>", 0},
        {"bad colour stays", "<color=nope>x", "<color=nope>x", 0},
        {"unclosed tags run on", "<b><color=red>open", "open", 0},
        {"stray closing tag dropped", "a</color></b>b", "ab", 0},
        {"quoted link", "<u><b><link=\"card0\">Dragon</link></b></u> joins", "Dragon joins", 1},
        {"bare link", "see <link=a>here</link> and <link=b>there</link>", "see here and there", 2},
        {"inline sprites", "<sprite=0> A <sprite name=\"arrow\">", "@ A @", 0},
        {"newline and CRLF", "one\r\ntwo\nthree", "one\ntwo\nthree", 0},
        {"noparse keeps markup as text", "<b><noparse><b>x</link></noparse></b>!", "<b>x</link>!", 0},
        {"noparse in a link, closed in any case", "<link=c><noparse><i></NOPARSE></link>", "<i>", 1},
        {"noparse left open runs on", "<noparse><b>", "<b>", 0},
        {"utf-8 kept, bad byte replaced", "Привет 你好 \xff!", "Привет 你好 \xEF\xBF\xBD!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = RichText::Parse(c.markup, Color::white(), 36.0f);
        EXPECT_EQ(Shown(parsed), c.shown);
        EXPECT_EQ(parsed.links.size(), static_cast<std::size_t>(c.links));
        // The count is worked out from the markup alone and has to agree with the parse. Breaks
        // and sprites count as one each, so "Title", a break, "Name" and a break give 5 + 1 + 4 +
        // 1 = 11.
        EXPECT_EQ(RichText::VisibleCharacterCount(c.markup), static_cast<int>(parsed.characters.size()));
    }
}

TEST(RichTextParse, StylesNestAndUnwind) {
    const auto p = RichText::Parse("a<b>b<color=#FF0000>c<size=150%>d</size>e</color>f</b>g", Color::white(), 20.0f);
    ASSERT_EQ(p.characters.size(), 7u);
    const auto& ch = p.characters;
    EXPECT_FALSE(ch[0].bold);
    EXPECT_TRUE(ch[1].bold);
    EXPECT_EQ(ch[1].color, Color::white());
    EXPECT_EQ(ch[2].color, Color::red());
    // 150% of the base size 20 is 30. Closing the size tag brings e back to 20 but leaves the red,
    // which was opened outside it.
    EXPECT_FLOAT_EQ(ch[3].size, 30.0f);
    EXPECT_FLOAT_EQ(ch[4].size, 20.0f);
    EXPECT_EQ(ch[4].color, Color::red());
    EXPECT_EQ(ch[5].color, Color::white());
    EXPECT_TRUE(ch[5].bold);
    EXPECT_FALSE(ch[6].bold);

    // Relative sizes work from the current size; colours stack and pop innermost first.
    const auto q = RichText::Parse("<size=10><size=+4>x</size>y</size><#0000FF><color=red>r</color>b", Color::black(), 20.0f);
    EXPECT_FLOAT_EQ(q.characters[0].size, 14.0f);
    // Closing the inner size returns to the enclosing 10, not to the base 20.
    EXPECT_FLOAT_EQ(q.characters[1].size, 10.0f);
    EXPECT_EQ(q.characters[2].color, Color::red());
    // The short and long colour forms share one stack, so closing the red uncovers the blue and
    // not the black base colour.
    EXPECT_EQ(q.characters[3].color, Color::blue());
}

TEST(RichTextParse, LinksRecordIdTextAndSpan) {
    const auto p = RichText::Parse("Meet <link=\"npc 1\"><b>Ann</b></link>, then <link=shop>the shop", Color::white(), 10.0f);
    ASSERT_EQ(p.links.size(), 2u);
    EXPECT_EQ(p.links[0].id, "npc 1");
    EXPECT_EQ(p.links[0].text, "Ann");
    // "Meet" and the space take positions 0 to 4, so Ann covers 5 to 7; the bold tags inside the
    // link take no position. The comma at 8 is outside the link and holds -1.
    EXPECT_EQ(p.links[0].firstCharacter, 5);
    EXPECT_EQ(p.links[0].characterCount, 3);
    EXPECT_EQ(p.characters[5].link, 0);
    EXPECT_EQ(p.characters[8].link, -1);
    // Left open, the second link runs to the end.
    EXPECT_EQ(p.links[1].text, "the shop");
}

TEST(RichTextParse, StripTagsAndPlainMode) {
    EXPECT_EQ(RichText::StripTags("<b>Battle!</b> <sprite=2>x"), "Battle! x");
    const auto raw = RichText::Parse("<b>x</b>", Color::white(), 10.0f, false, /*richText*/ false);
    EXPECT_EQ(Shown(raw), "<b>x</b>");
}

}  // namespace
