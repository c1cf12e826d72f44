#ifndef FOUNDATION_SEXPRESSION_H
#define FOUNDATION_SEXPRESSION_H

#include <map>
#include <memory>
#include <string>
#include <vector>

// One parsed message of the simulation server, such as
//   (sense_body 0 (view_mode high normal) (stamina 8000 1 130600))
// as a tree of lists and atoms. The readers of the world model take elements
// by position, child lists by their first atom, and convert atoms to numbers,
// booleans, characters or strings.
//
// Bad input: everything that comes from the server is checked, and a text or
// a question the tree cannot answer throws MessageError (foundation/
// MessageError.h); nothing here ends the process on server input.

// An element of a list: an atom (SExpAtomic) or a child list (SExpression).
// Readers tell the two apart by a dynamic cast.
class SExpElement {
public:
    virtual ~SExpElement() = default;
    // 0 for an atom, 1 for a list.
    virtual int getType() const = 0;
    // The element's text: an atom's value, or a list in normalised form.
    virtual std::string toString() const = 0;
};

// One atom: a run of characters up to the first blank, tab or parenthesis
// outside double quotes. Between double quotes (a quote anywhere in the atom
// opens or closes a quoted stretch) blanks, tabs and parentheses belong to
// the atom, and the quotes stay in its value: the say text of
//   (hear 12 self "a (b) c")
// is the one atom "a (b) c" with its quotes.
class SExpAtomic : public SExpElement {
public:
    // The last cycle asCycle accepts: ten million cycles, eleven and a half
    // days of 100 ms cycles.
    static constexpr int MAX_CYCLE = 10000000;

    // Reads the atom that begins at pos; on return pos is the position of the
    // atom's last character. Throws MessageError when pos is at or past the
    // end of the text.
    SExpAtomic(const std::string& text, unsigned int& pos);

    int getType() const override;
    std::string toString() const override;

    // The atom's text exactly as it stood in the message, quotes included.
    const std::string& asString() const;
    // The number at the start of the text in automatic base ("0x1A" is 26,
    // "012" is 10), text after it ignored ("12abc" is 12); values beyond the
    // int range give the largest or smallest int. Throws MessageError when
    // the text does not start with a number.
    int asInt() const;
    // A simulation cycle (the time of sense_body, see, hear and see_global):
    // asInt's number, which must lie in 0 to MAX_CYCLE, or MessageError is
    // thrown. The server counts from 0 and stays far below the limit, so the
    // readers' arithmetic on cycles (differences, stamps before and after)
    // stays well inside the int range.
    int asCycle() const;
    // The single-precision number at the start of the text, text after it
    // ignored. Throws MessageError when the text does not start with a number
    // or the number is not finite ("nan", "inf", or too large for a float).
    float asFloat() const;
    // "true" and "1" give true, "false" and "0" false, in any case; any other
    // text throws MessageError.
    bool asBool() const;
    // The only character of a one-character atom; any other length throws
    // MessageError.
    char asChar() const;

private:
    std::string value;
};

// A list of atoms and child lists, in text order. It owns its elements. A
// child list whose first element is an atom is indexed by that atom's value;
// of two child lists with the same first atom the later one is found.
class SExpression : public SExpElement {
public:
    // Deepest nesting of lists a message may have, the whole message counting
    // as level 1. The parser recurses once per level and runs inside the
    // message signal handler, so a datagram of thousands of "(" must not reach
    // the stack's limit; real server messages nest a handful of levels.
    static const int MAX_NESTING_DEPTH = 64;

    // Parses one whole message: the list that begins at position 0. Text after
    // its closing ")" is ignored. Throws MessageError when the text does not
    // start with "(" (also an empty text), a list or a double-quoted stretch is
    // still open at the end of the text, lists nest deeper than
    // MAX_NESTING_DEPTH, or the message is the empty list "()".
    static std::unique_ptr<SExpression> parseMessage(const std::string& text);

    // Parses the list that begins at pos, which must hold "("; on return pos
    // is the position of the list's closing ")". Text after it is not looked
    // at. Throws MessageError as parseMessage does, but accepts an empty list.
    SExpression(const std::string& text, unsigned int& pos);

    int getType() const override;
    // "(", the elements' texts separated by single blanks, ")": white space of
    // the message is normalised; an empty list gives "()".
    std::string toString() const override;

    // The number of elements.
    int size() const;
    // The element at a position, borrowed from the list (it lives as long as
    // the list). Throws MessageError when the list has no such element.
    SExpElement* operator[](unsigned int index) const;
    // The child list whose first atom is name (the later of two). Throws
    // MessageError when there is none.
    const SExpression& operator[](const std::string& name) const;
    // Whether a child list has name as its first atom.
    bool has(const std::string& name) const;

    // The element at a position as an atom or as a list. Throw MessageError
    // when there is no such element or it is of the other kind.
    const SExpAtomic& atomAt(unsigned int index) const;
    const SExpression& listAt(unsigned int index) const;

private:
    // Parses a list at nesting level depth (the whole message is level 1).
    SExpression(const std::string& text, unsigned int& pos, int depth);

    std::vector<std::unique_ptr<SExpElement>> elements;
    // First atom of a child list -> the child's position in elements.
    std::map<std::string, int> indices;
};

#endif
