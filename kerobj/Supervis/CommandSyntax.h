// A command object made by the object layer: created through the run's syntax
// class, made the current command (top of the step stack) so that kernel
// operators read its keywords, and removed again by free() or destruction.
// Command objects are freed in the reverse order of their creation.
#pragma once
#include <string>

#include "Utilities/SyntaxDictionary.h"

struct _object;  // PyObject
class DoluConvertibleSyntax;

class CommandSyntax {
  private:
    std::string _commandName;
    // The command object (owned); null after free().
    _object* _pyObject;

  public:
    explicit CommandSyntax(const std::string& name);
    ~CommandSyntax();
    CommandSyntax(const CommandSyntax&) = delete;
    CommandSyntax& operator=(const CommandSyntax&) = delete;

    // Pops the step stack, calls the command object's free() and releases it
    // with the syntax class. Nothing without a command object.
    void free();
    void setResult(const std::string& resultName, const std::string& resultType) const;
    // Calls the command object's define(keywords, check_syntax=...); a Python
    // error of define leaves as the binding library's error_already_set.
    void define(_object* keywords, bool checkSyntax = false);
    void define(const SyntaxMapContainer& syntax);
    void define(const DoluConvertibleSyntax& syntax);
    void debugPrint() const;

    const std::string& getName() const { return _commandName; }
    _object* getCommandObject() const { return _pyObject; }
};

// Fetches the syntax class (attribute "syntax" of the run-options object)
// when none is held.
void _check_py();
