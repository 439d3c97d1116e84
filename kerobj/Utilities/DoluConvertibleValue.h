// Converters from members of object-layer classes to command keywords:
// each knows its keyword, whether the command needs it, whether the member
// holds a value, and how to turn the member into a keyword value. Containers
// group them (the simple keywords of a command, one occurrence of a factor
// keyword) and a syntax converts the whole into a keyword map.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Utilities/GenericParameter.h"

class GenericDoluConvertibleValue {
  protected:
    bool _isSet;
    bool _isMandatory;
    std::string _keywordName;

  public:
    GenericDoluConvertibleValue(bool isSet, bool isMandatory, const std::string& keywordName)
        : _isSet(isSet), _isMandatory(isMandatory), _keywordName(keywordName) {}
    // Converters are owned through pointers to this class.
    virtual ~GenericDoluConvertibleValue() = default;

    virtual ParameterPtr getValueOfKeyWord() const { throw std::runtime_error("Programming error"); }

    bool isSet() const { return _isSet; }
    bool isMandatory() const { return _isMandatory; }
    const std::string& getKeywordName() const { return _keywordName; }
};

using GenericDoluConvertibleValuePtr = std::shared_ptr<GenericDoluConvertibleValue>;

template <typename T>
struct IsSharedPointer : std::false_type {};
template <typename T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

// Converts a member of type T into a keyword value of type U: the value itself
// (reals, complexes), the name of the object (shared pointers to named
// objects), or the text that a table gives (bool).
template <typename T, typename U>
class DoluConvertibleValue : public GenericDoluConvertibleValue {
  private:
    // The owner's member, read at each conversion.
    const T& _member;
    // Conversion table (bool only).
    std::map<T, U> _table;

  public:
    DoluConvertibleValue(bool isMandatory, const std::string& keywordName, const T& member, bool isSet)
        requires(!std::is_same_v<T, bool>)
        : GenericDoluConvertibleValue(isSet, isMandatory, keywordName), _member(member) {}

    // Entry i: the bool value values[i] is passed as texts[i].
    DoluConvertibleValue(bool isMandatory, const std::string& keywordName, const T& member,
                         const std::vector<bool>& values, const std::vector<U>& texts, bool isSet)
        requires(std::is_same_v<T, bool>)
        : GenericDoluConvertibleValue(isSet, isMandatory, keywordName), _member(member) {
        if (values.size() != texts.size()) throw std::runtime_error("Programming error");
        for (std::size_t i = 0; i < values.size(); ++i) _table[values[i]] = texts[i];
    }

    ParameterPtr getValueOfKeyWord() const override {
        if constexpr (std::is_same_v<T, bool>) {
            const auto it = _table.find(_member);
            if (it == _table.end()) throw std::runtime_error("Programming error");
            return std::make_shared<Parameter>(_keywordName, SyntaxValue(U(it->second)), _isMandatory);
        } else {
            if (!_isSet) return std::make_shared<Parameter>(_keywordName, _isMandatory);
            if constexpr (IsSharedPointer<T>::value)
                return std::make_shared<Parameter>(_keywordName, SyntaxValue(U(_member->getName())), _isMandatory);
            else
                return std::make_shared<Parameter>(_keywordName, SyntaxValue(U(_member)), _isMandatory);
        }
    }
};

// The keywords of a command, or one occurrence of a factor keyword.
class DoluConvertibleContainer {
  private:
    std::map<std::string, GenericDoluConvertibleValuePtr> _converters;
    std::string _name;
    bool _isFactorKeyword;
    ListGenParam _parameters;

    friend class DoluConvertibleSyntax;

  public:
    // With a name and isFactorKeyword true: one occurrence of that factor keyword.
    explicit DoluConvertibleContainer(const std::string& name = "", bool isFactorKeyword = false)
        : _name(name), _isFactorKeyword(isFactorKeyword) {}

    // Takes ownership of a new converter, replacing one of the same keyword.
    void add(GenericDoluConvertibleValue* converter) {
        _converters[converter->getKeywordName()] = GenericDoluConvertibleValuePtr(converter);
    }
    // A keyword given directly as a parameter.
    void addParameter(const ParameterPtr& parameter) { _parameters.push_back(parameter); }

    const std::string& getName() const { return _name; }
    bool isFactorKeywordOccurrence() const { return _isFactorKeyword; }

    SyntaxMapContainer toSyntaxMapContainer() const;
};

// A factor keyword and its occurrences, in order.
class DoluConvertibleFactorKeyword {
  private:
    std::string _name;
    std::vector<DoluConvertibleContainer> _occurrences;

    friend class DoluConvertibleSyntax;

  public:
    explicit DoluConvertibleFactorKeyword(const std::string& name = "") : _name(name) {}
    std::vector<SyntaxMapContainer> toSyntaxMapContainer() const;
};

// The simple and factor keywords of a command.
class DoluConvertibleSyntax {
  private:
    DoluConvertibleContainer _simpleKeywords;
    std::map<std::string, DoluConvertibleFactorKeyword> _factorKeywords;

  public:
    void setSimpleKeywordValues(const DoluConvertibleContainer& container) { _simpleKeywords = container; }
    // An occurrence of a factor keyword is appended to it; the converters of a
    // container of simple keywords join those held (the first of a name stays).
    void addDoluConvertibleContainer(const DoluConvertibleContainer& container);
    SyntaxMapContainer toSyntaxMapContainer() const;
};
