/*
 * Copies the program name "zuvek" and the options into owned strings, then points argv at them.
 */
#include "support/ProgramArguments.h"

ProgramArguments::ProgramArguments(const std::vector<std::string>& options) : texts{"zuvek"}
{
    texts.insert(texts.end(), options.begin(), options.end());
    for (std::string& text : texts)
        pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
}
