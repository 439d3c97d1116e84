// The keywords of a command kept to run it again later: name, operator number
// and a plain dictionary in which objects of the object layer are replaced by
// their names and every sequence is a list of one element type.
#pragma once
#include <memory>
#include <string>

#include "Utilities/SyntaxDictionary.h"

struct _object;  // PyObject

class SyntaxSaver {
  private:
    long _commandNumber;
    std::string _commandName;
    // The normalised keywords (owned dictionary).
    _object* _keywords;

  public:
    // keywords: a Python dictionary; it is not modified.
    SyntaxSaver(const std::string& name, const long& number, _object* keywords);
    ~SyntaxSaver();
    SyntaxSaver(const SyntaxSaver&) = delete;
    SyntaxSaver& operator=(const SyntaxSaver&) = delete;

    const std::string& getCommandName() const { return _commandName; }
    long getOperatorNumber() const { return _commandNumber; }
    // The normalised keywords (borrowed).
    _object* getSyntax() const { return _keywords; }
};

using SyntaxSaverPtr = std::shared_ptr<SyntaxSaver>;

// One occurrence of a factor keyword (a dictionary) appended to occurrences.
void dictCopy(ListSyntaxMapContainer& occurrences, _object* dictionary);
// Each element of the list taken as a dictionary and appended with dictCopy.
void listCopy(ListSyntaxMapContainer& occurrences, _object* list);

void exportSyntaxSaverToPython(pybind11::module_& mod);
