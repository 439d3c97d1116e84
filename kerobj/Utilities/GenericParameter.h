// One keyword as the object layer prepares it, and the keyword map made from a
// list of such parameters.
#pragma once
#include <list>
#include <memory>
#include <stdexcept>
#include <string>

#include "Utilities/SyntaxDictionary.h"

template <typename ValueType>
class GenericParameter {
  private:
    std::string _name;
    ValueType _value;
    bool _isSet;
    bool _isMandatory;

  public:
    // A set parameter.
    GenericParameter(const std::string& name, const ValueType& value, bool isMandatory)
        : _name(name), _value(value), _isSet(true), _isMandatory(isMandatory) {}
    // An unset parameter; its value is the integer 0.
    GenericParameter(const std::string& name, bool isMandatory)
        : _name(name), _value(0L), _isSet(false), _isMandatory(isMandatory) {}

    const std::string& getName() const { return _name; }
    bool isSet() const { return _isSet; }
    bool isMandatory() const { return _isMandatory; }
    const ValueType& getValue() const {
        if (!_isSet) throw std::runtime_error("Value of parameter " + _name + " is not set");
        return _value;
    }
    void setValue(const ValueType& value) {
        _value = value;
        _isSet = true;
    }
};

using Parameter = GenericParameter<SyntaxValue>;
using ParameterPtr = std::shared_ptr<Parameter>;
using ListGenParam = std::list<ParameterPtr>;

// The keyword map of the parameters that are set, in list order (the last of
// one name wins); an unset mandatory parameter fails.
SyntaxMapContainer buildSyntaxMapFromParamList(const ListGenParam& parameters);
