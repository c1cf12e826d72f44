/*
 * Tests the parser for server messages. parseMessage turns one text into a tree of SExpression
 * lists and SExpAtomic atoms, read by index, by the first atom of a child list, or through typed
 * converters. Malformed text, missing elements and out-of-range values must throw MessageError.
 * The last tests run the parser over recorded server transcripts loaded through the fixtures
 * helpers.
 */
#include "foundation/SExpression.h"

#include "foundation/MessageError.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::unique_ptr<SExpression> parse(const std::string& text)
{
    return SExpression::parseMessage(text);
}

// Parses "(x ATOM)" and hands out the atom, kept alive with its list.
struct OneAtom {
    // Wraps the atom in a list because parseMessage takes a whole message. The owning list is kept
    // in the member, so the reference atom() returns stays valid.
    explicit OneAtom(const std::string& atom) : list(parse("(x " + atom + ")")) {}
    const SExpAtomic& atom() const { return list->atomAt(1); }
    std::unique_ptr<SExpression> list;
};

}

TEST(SExpression, ChildListsStartingWithAListAreNotIndexed)
{
    // Child lists that begin with a list, such as ((f c) 10 -5), are reached only by position:
    // neither has nor operator[] finds them under "f" or "b".
    const std::unique_ptr<SExpression> see = parse("(see 12 ((f c) 10 -5) ((b) 3.2 0))");
    ASSERT_EQ(see->size(), 4);
    EXPECT_EQ(see->atomAt(0).asString(), "see");
    EXPECT_EQ(see->atomAt(1).asInt(), 12);
    EXPECT_EQ(see->listAt(2).toString(), "((f c) 10 -5)");
    EXPECT_EQ(see->listAt(3).listAt(0).atomAt(0).asString(), "b");
    EXPECT_FLOAT_EQ(see->listAt(3).atomAt(1).asFloat(), 3.2f);
    EXPECT_FALSE(see->has("f"));
    EXPECT_FALSE(see->has("b"));
    // A missing name throws rather than returning an empty list.
    EXPECT_THROW((*see)["b"], MessageError);
}

TEST(SExpression, ChildListsAreFoundByTheirFirstAtomTheLaterOfTwo)
{
    const std::unique_ptr<SExpression> body =
        parse("(sense_body 0 (view_mode high normal) (stamina 8000 1) (a 1) (a 2))");
    const SExpression& stamina = (*body)["stamina"];
    EXPECT_EQ(stamina.toString(), "(stamina 8000 1)");
    const SExpAtomic* value = dynamic_cast<const SExpAtomic*>(stamina[1]);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->asInt(), 8000);
    // With two child lists named a, lookup returns the later one, so its value is 2.
    EXPECT_EQ((*body)["a"].atomAt(1).asInt(), 2);
    EXPECT_TRUE(body->has("view_mode"));
    // The list's own head, sense_body, is not a child list and is not found.
    EXPECT_FALSE(body->has("sense_body"));
}

// Quotes stay in the value; between them blanks, tabs and parentheses belong to
// the atom, also when the quote stands in the middle of the atom.
TEST(SExpression, QuotedStretchesKeepBlanksAndParentheses)
{
    struct Case { const char* text; int size; const char* lastAtom; };
    // In the third case the quote opens inside x"b and closes inside d"e, so x"b (c) d"e is one
    // atom and f makes three elements. toString gives each text back unchanged.
    for (const Case& c : {Case{"(say \"pass (to 7)\tnow\")", 2, "\"pass (to 7)\tnow\""},
                          Case{"(hear 12 self \"\")", 4, "\"\""},
                          Case{"(a x\"b (c) d\"e f)", 3, "f"},
                          Case{"(a x\"b (c) d\"e)", 2, "x\"b (c) d\"e"}}) {
        const std::unique_ptr<SExpression> list = parse(c.text);
        ASSERT_EQ(list->size(), c.size) << c.text;
        EXPECT_EQ(list->atomAt(c.size - 1).asString(), c.lastAtom) << c.text;
        EXPECT_EQ(list->toString(), c.text) << c.text;
    }
}

TEST(SExpression, ToStringNormalisesWhiteSpace)
{
    struct Case { const char* text; const char* normalised; };
    // Runs of blanks and tabs become one blank, blanks after "(" and before ")" go, and a blank is
    // put between adjacent lists. Text after the first complete list is ignored, even an
    // unbalanced one.
    for (const Case& c : {Case{"(a\t\tb   (c))", "(a b (c))"},
                          Case{"(x ())", "(x ())"},
                          Case{"( a (b)(c 1) )", "(a (b) (c 1))"},
                          Case{"(init l 10 before_kick_off)\n", "(init l 10 before_kick_off)"},
                          Case{"(a) trailing (text is ignored", "(a)"}})
        EXPECT_EQ(parse(c.text)->toString(), c.normalised) << c.text;

    // An empty list is accepted as a child with size 0.
    const std::unique_ptr<SExpression> withEmptyChild = parse("(x ())");
    EXPECT_EQ(withEmptyChild->size(), 2);
    EXPECT_EQ(withEmptyChild->listAt(1).size(), 0);
    EXPECT_EQ(withEmptyChild->listAt(1).toString(), "()");
}

// The constructor parses a list anywhere in a text and leaves pos on its ")".
TEST(SExpression, ConstructorStopsOnTheClosingParenthesis)
{
    const std::string text = "xx (a (b c)) (d)";
    unsigned int pos = 3;
    const SExpression list(text, pos);
    // Starting on the '(' at index 3, parsing leaves pos at 11, the index of the matching ')'. For
    // "()", pos ends at 1.
    EXPECT_EQ(pos, 11u);
    EXPECT_EQ(list.toString(), "(a (b c))");

    unsigned int emptyPos = 0;
    EXPECT_EQ(SExpression("()", emptyPos).size(), 0);
    EXPECT_EQ(emptyPos, 1u);

    unsigned int atomPos = 3;
    EXPECT_EQ(SExpAtomic("(a b\"c d\")", atomPos).asString(), "b\"c d\"");
    // The atom read from index 3 runs through the quoted blank, and pos ends on its last
    // character, the closing quote at index 8.
    EXPECT_EQ(atomPos, 8u);
}

// Every malformed text is reported with MessageError; the sanitizer build also
// checks that nothing parsed before the fault leaks.
TEST(SExpression, MalformedMessagesAreReported)
{
    // 9000 levels exceed the nesting limit, whether the lists are left open or closed.
    const std::string deep(9000, '(');
    const std::string deepClosed = deep + "a" + std::string(9000, ')');
    // An empty top-level list, alone or before (a), is refused even though an empty child is
    // allowed. A leading blank or bare atoms are refused as well. An unclosed quote, as in (a (b
    // "c) d), swallows the rest of the text.
    for (const std::string& text : {std::string(""), std::string(" (a)"), std::string("a b"),
                                    std::string(")"), std::string("("), std::string("(a (b c) (d e"),
                                    std::string("(say \"abc)"), std::string("(a (b \"c) d)"),
                                    std::string("()"), std::string("()(a)"), deep, deepClosed})
        EXPECT_THROW(parse(text), MessageError) << text.substr(0, 40);

    unsigned int pos = 5;
    // Both positions are at the end of their text, where no list or atom can start.
    EXPECT_THROW(SExpression("(a b)", pos), MessageError);
    pos = 2;
    EXPECT_THROW(SExpAtomic("(a", pos), MessageError);
}

TEST(SExpression, NestingIsLimited)
{
    // MAX_NESTING_DEPTH levels parse when the outermost list counts as one. One more level is
    // refused with a message that names 64.
    const int limit = SExpression::MAX_NESTING_DEPTH;
    auto nested = [](int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };

    const std::unique_ptr<SExpression> deepest = parse(nested(limit));
    const SExpression* list = deepest.get();
    // Walking limit - 1 levels down from the outermost list reaches the innermost one, which holds
    // the atom a.
    for (int level = 1; level < limit; ++level)
        list = &list->listAt(0);
    EXPECT_EQ(list->atomAt(0).asString(), "a");

    try {
        parse(nested(limit + 1));
        FAIL() << "nesting past the limit was accepted";
    } catch (const MessageError& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64"), std::string::npos) << error.what();
    }
}

TEST(SExpression, MissingElementsAndChildListsAreReported)
{
    const std::unique_ptr<SExpression> list = parse("(a (b 1) c)");
    // The list holds three elements, so index 3 is past the end. Element 1 is a list, so atomAt(1)
    // throws; element 0 is an atom, so listAt(0) throws. c is an atom, not a child list, so lookup
    // by "c" throws.
    EXPECT_EQ((*list)[2]->toString(), "c");
    EXPECT_THROW((*list)[3], MessageError);
    EXPECT_THROW(list->atomAt(3), MessageError);
    EXPECT_THROW(list->atomAt(1), MessageError);
    EXPECT_THROW(list->listAt(0), MessageError);
    EXPECT_THROW((*list)["c"], MessageError);
    try {
        (*list)["stamina"];
        FAIL() << "missing child list was found";
    } catch (const MessageError& error) {
        EXPECT_NE(std::string(error.what()).find("stamina"), std::string::npos) << error.what();
    }
}

TEST(SExpAtomic, AsIntReadsInAutomaticBase)
{
    struct Case { const char* atom; int value; };
    // A leading 0 reads as octal (012 is 10, and 08 stops before the 8, giving 0), and 0x or 0X
    // reads as hex. Trailing non-digits are ignored, and values out of range clamp to INT_MAX or
    // INT_MIN. 4294967296 clamps rather than wrapping to 0. Text with no leading digits throws.
    for (const Case& c : {Case{"012", 10}, Case{"0x1A", 26}, Case{"0X1a", 26}, Case{"-7", -7}, Case{"+7", 7},
                          Case{"12abc", 12}, Case{"0", 0}, Case{"08", 0}, Case{"3.9", 3},
                          Case{"99999999999999999999", INT_MAX}, Case{"-99999999999999999999", INT_MIN},
                          Case{"4294967296", INT_MAX}})
        EXPECT_EQ(OneAtom(c.atom).atom().asInt(), c.value) << c.atom;
    for (const char* atom : {"abc", "-", "\"12\"", "x12"})
        EXPECT_THROW(OneAtom(atom).atom().asInt(), MessageError) << atom;
}

// Cycles from 0 to MAX_CYCLE; anything else, the int limits among them, is
// refused rather than handed to the cycle arithmetic.
TEST(SExpAtomic, AsCycleTakesCyclesFromZeroToTheLimit)
{
    struct Case { const char* atom; int value; };
    // "10000000" must read as MAX_CYCLE, and 10000001 is refused. Hex and trailing letters are
    // read as asInt reads them.
    for (const Case& c : {Case{"0", 0}, Case{"6000", 6000}, Case{"10000000", SExpAtomic::MAX_CYCLE}, Case{"0x10", 16},
                          Case{"12abc", 12}})
        EXPECT_EQ(OneAtom(c.atom).atom().asCycle(), c.value) << c.atom;
    for (const char* atom : {"-1", "-2147483648", "-99999999999999999999", "10000001", "2147483646", "2147483647",
                             "99999999999999999999", "abc"})
        EXPECT_THROW(OneAtom(atom).atom().asCycle(), MessageError) << atom;
}

TEST(SExpAtomic, AsFloatAcceptsOnlyFiniteNumbers)
{
    struct Case { const char* atom; float value; };
    // 1e-60 underflows to 0 and is accepted, while 1e39, beyond float range, is refused like nan
    // and inf. Trailing letters, as in 7k, are ignored.
    for (const Case& c : {Case{"3.5e1", 35.0f}, Case{"-52.5", -52.5f}, Case{"0.1", 0.1f}, Case{"7k", 7.0f},
                          Case{"1e-60", 0.0f}, Case{"-0", -0.0f}})
        EXPECT_EQ(OneAtom(c.atom).atom().asFloat(), c.value) << c.atom;
    for (const char* atom : {".", "abc", "-", "nan", "NAN", "-nan", "inf", "-Infinity", "1e39", "-1e50"})
        EXPECT_THROW(OneAtom(atom).atom().asFloat(), MessageError) << atom;
}

TEST(SExpAtomic, AsBoolAndAsCharReadTheirWords)
{
    struct Case { const char* atom; bool value; };
    // The words match in any case. Only 1 and 0 pass as digits, so 01 fails, and the quoted "true"
    // fails because the quotes are part of the atom.
    for (const Case& c : {Case{"TRUE", true}, Case{"True", true}, Case{"1", true}, Case{"false", false},
                          Case{"FaLsE", false}, Case{"0", false}})
        EXPECT_EQ(OneAtom(c.atom).atom().asBool(), c.value) << c.atom;
    for (const char* atom : {"yes", "on", "01", "truex", "\"true\""})
        EXPECT_THROW(OneAtom(atom).atom().asBool(), MessageError) << atom;

    // asChar wants exactly one character, and quotes count as characters.
    EXPECT_EQ(OneAtom("r").atom().asChar(), 'r');
    for (const char* atom : {"ab", "\"r\""})
        EXPECT_THROW(OneAtom(atom).atom().asChar(), MessageError) << atom;
}

// Every message a real server sent to a player, a goalkeeper and a coach is
// accepted, and its normalised text parses back to the same text.
TEST(SExpression, ParsesEveryMessageOfRealServerTranscripts)
{
    // Each transcript must yield more than 300 parsed messages, so a missing or cut fixture fails
    // the test.
    for (const char* file : {"player-left-10.txt", "goalie-right-1.txt", "coach-left.txt"}) {
        int parsed = 0;
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(file)) {
            // The coach's transcript holds one record without any text; the
            // message loop would drop such a datagram as malformed.
            if (line.text.empty()) {
                EXPECT_THROW(parse(line.text), MessageError);
                continue;
            }
            try {
                const std::unique_ptr<SExpression> message = parse(line.text);
                const std::string normalised = message->toString();
                // Parsing the normalised text again must give it back unchanged. Element 0 of
                // every message must be an atom.
                EXPECT_EQ(parse(normalised)->toString(), normalised) << file << " at " << line.ms;
                EXPECT_NE(dynamic_cast<const SExpAtomic*>((*message)[0]), nullptr) << line.text;
                ++parsed;
            } catch (const MessageError& error) {
                ADD_FAILURE() << file << " at " << line.ms << ": " << error.what() << "\n" << line.text;
            }
        }
        EXPECT_GT(parsed, 300) << file;
    }
}

// The readers' questions on real messages: a sense_body and a see.
TEST(SExpression, ReadsRealSenseBodyAndSee)
{
    const std::unique_ptr<SExpression> body =
        parse(fixtures::firstMessage("player-left-10.txt", "(sense_body "));
    EXPECT_EQ(body->atomAt(0).asString(), "sense_body");
    const SExpression& stamina = (*body)["stamina"];
    // In this message stamina holds its name and three values: 8000 at position 1 and 130600 at
    // position 3.
    EXPECT_EQ(stamina.size(), 4);
    EXPECT_FLOAT_EQ(stamina.atomAt(1).asFloat(), 8000.0f);
    EXPECT_EQ(stamina.atomAt(3).asInt(), 130600);
    EXPECT_EQ((*body)["collision"].atomAt(1).asString(), "none");

    const std::unique_ptr<SExpression> see = parse(fixtures::firstMessage("player-left-10.txt", "(see "));
    EXPECT_EQ(see->atomAt(0).asString(), "see");
    EXPECT_GE(see->atomAt(1).asInt(), 0);
    // Every element after the cycle number is an object list. Its first element is a list that
    // begins with a one-character atom, and its second element reads as a float.
    for (int i = 2; i < see->size(); ++i) {
        const SExpression& object = see->listAt(i);
        EXPECT_NO_THROW(object.listAt(0).atomAt(0).asChar()) << object.toString();
        EXPECT_NO_THROW(object.atomAt(1).asFloat()) << object.toString();
    }
}
