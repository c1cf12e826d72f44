/*
 * Parses server messages into a tree by recursive descent. Each list constructor walks the text
 * one character at a time and skips blanks and tabs. It hands each atom to the SExpAtomic
 * constructor and each "(" to a list constructor one level deeper. Both constructors take the
 * position by reference and leave it on the last character they consumed, so the caller's loop
 * resumes just after it. Child lists that start with an atom are indexed by name as they are
 * added, and the accessors throw MessageError on any bound, kind or conversion mismatch.
 */
#include "foundation/SExpression.h"

#include "foundation/MessageError.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const int ATOM_TYPE = 0;
const int LIST_TYPE = 1;

bool isDelimiter(char c)
{
    return c == ' ' || c == '\t' || c == '(' || c == ')';
}

}

// ---------------------------------------------------------------- SExpAtomic

SExpAtomic::SExpAtomic(const std::string& text, unsigned int& pos)
{
    const std::string::size_type length = text.length();
    if (pos >= length)
        throw MessageError("no atom at position " + std::to_string(pos) + " of a text of " +
                           std::to_string(length) + " characters");
    bool inQuotes = false;
    std::string::size_type i = pos;
    for (; i < length; ++i) {
        const char c = text[i];
        // The quote toggle comes after the delimiter test, so a quote never ends an atom. An
        // unclosed quote runs the atom to the end of the text.
        if (!inQuotes && isDelimiter(c))
            break;
        if (c == '"')
            inQuotes = !inQuotes;
    }
    value.assign(text, pos, i - pos);
    // pos is left on the atom's last character, because the list loop increments before reading.
    // Example: in "(ab c)" an atom read from pos 1 stops at i = 3, the blank, and sets pos to 2.
    pos = static_cast<unsigned int>(i - 1);
}

int SExpAtomic::getType() const
{
    return ATOM_TYPE;
}

std::string SExpAtomic::toString() const
{
    return value;
}

const std::string& SExpAtomic::asString() const
{
    return value;
}

int SExpAtomic::asInt() const
{
    const char* begin = value.c_str();
    char* end = nullptr;
    // Base 0 takes a 0x prefix as hex and a leading 0 as octal. When end equals begin, no digits
    // were read.
    const long number = std::strtol(begin, &end, 0);
    if (end == begin)
        throw MessageError("atom '" + value + "' is not an integer");
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

int SExpAtomic::asCycle() const
{
    const int cycle = asInt();
    if (cycle < 0 || cycle > MAX_CYCLE)
        throw MessageError("atom '" + value + "' is not a cycle from 0 to " + std::to_string(MAX_CYCLE));
    return cycle;
}

float SExpAtomic::asFloat() const
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const float number = std::strtof(begin, &end);
    if (end == begin)
        throw MessageError("atom '" + value + "' is not a number");
    // strtof reads "nan" and "inf", and gives infinity for numbers too large
    // for a float; none of them may reach the world model.
    if (!std::isfinite(number))
        throw MessageError("atom '" + value + "' is not a finite number");
    return number;
}

bool SExpAtomic::asBool() const
{
    // The copy is lower-cased so that "TRUE" or "False" match, while the error shows the atom as
    // received. The unsigned char cast keeps high bytes out of tolower as negative values.
    std::string tmp = value;
    for (char& c : tmp)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tmp == "true" || tmp == "1")
        return true;
    if (tmp == "false" || tmp == "0")
        return false;
    throw MessageError("atom '" + value + "' is not a boolean word");
}

char SExpAtomic::asChar() const
{
    if (value.length() != 1)
        throw MessageError("atom '" + value + "' is not one character");
    return value[0];
}

// --------------------------------------------------------------- SExpression

std::unique_ptr<SExpression> SExpression::parseMessage(const std::string& text)
{
    unsigned int pos = 0;
    std::unique_ptr<SExpression> message(new SExpression(text, pos, 1));
    // Only the top level rejects an empty list; a nested "()" is kept as a child with no elements.
    if (message->elements.empty())
        throw MessageError("empty list as a message");
    return message;
}

SExpression::SExpression(const std::string& text, unsigned int& pos) : SExpression(text, pos, 1) {}

SExpression::SExpression(const std::string& text, unsigned int& pos, int depth)
{
    // The depth is checked before the text, so recursion stops at the limit: 65 nested "(" throw
    // in the 65th constructor.
    if (depth > MAX_NESTING_DEPTH)
        throw MessageError("lists nested deeper than " + std::to_string(MAX_NESTING_DEPTH) + " levels");
    const std::string::size_type length = text.length();
    if (pos >= length || text[pos] != '(')
        throw MessageError("no \"(\" at position " + std::to_string(pos));

    unsigned int i = pos;
    for (;;) {
        // Incrementing first skips the opening "(" on the first pass. After that it steps past the
        // last character that an atom or child list left i on.
        ++i;
        if (i >= length)
            throw MessageError("list opened at position " + std::to_string(pos) +
                               " (or a quote in it) still open at the end of the text");
        switch (text[i]) {
        case ' ':
        case '\t':
            break;
        case ')':
            pos = i;
            return;
        case '(': {
            std::unique_ptr<SExpression> child(new SExpression(text, i, depth + 1));
            // Empty children and children that start with a list are stored but not indexed. The
            // recorded size is the child's index once pushed, and a later child with the same name
            // overwrites the entry.
            if (!child->elements.empty()) {
                if (const SExpAtomic* name = dynamic_cast<const SExpAtomic*>(child->elements[0].get()))
                    indices[name->asString()] = static_cast<int>(elements.size());
            }
            elements.push_back(std::move(child));
            break;
        }
        default:
            elements.push_back(std::unique_ptr<SExpElement>(new SExpAtomic(text, i)));
            break;
        }
    }
}

int SExpression::getType() const
{
    return LIST_TYPE;
}

std::string SExpression::toString() const
{
    if (elements.empty())
        return "()";
    std::string text = "(";
    for (const std::unique_ptr<SExpElement>& element : elements) {
        text += element->toString();
        text += ' ';
    }
    // The trailing blank after the last element becomes the closing parenthesis. Example: elements
    // a and (b c) give "(a (b c))".
    text.back() = ')';
    return text;
}

int SExpression::size() const
{
    return static_cast<int>(elements.size());
}

SExpElement* SExpression::operator[](unsigned int index) const
{
    if (index >= elements.size())
        throw MessageError("no element " + std::to_string(index) + " in a list of " +
                           std::to_string(elements.size()) + " elements");
    return elements[index].get();
}

const SExpression& SExpression::operator[](const std::string& name) const
{
    const std::map<std::string, int>::const_iterator it = indices.find(name);
    if (it == indices.end())
        throw MessageError("no child list named '" + name + "'");
    return static_cast<const SExpression&>(*elements[it->second]);
}

bool SExpression::has(const std::string& name) const
{
    return indices.find(name) != indices.end();
}

const SExpAtomic& SExpression::atomAt(unsigned int index) const
{
    const SExpAtomic* atom = dynamic_cast<const SExpAtomic*>((*this)[index]);
    if (atom == nullptr)
        throw MessageError("element " + std::to_string(index) + " is a list, not an atom");
    return *atom;
}

const SExpression& SExpression::listAt(unsigned int index) const
{
    const SExpression* list = dynamic_cast<const SExpression*>((*this)[index]);
    if (list == nullptr)
        throw MessageError("element " + std::to_string(index) + " is an atom, not a list");
    return *list;
}
