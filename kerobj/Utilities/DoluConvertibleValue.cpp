// Keyword maps from converters.
#include "Utilities/DoluConvertibleValue.h"

SyntaxMapContainer DoluConvertibleContainer::toSyntaxMapContainer() const {
    ListGenParam parameters = _parameters;
    for (const auto& [name, converter] : _converters)
        if (converter->isSet()) parameters.push_back(converter->getValueOfKeyWord());
    return buildSyntaxMapFromParamList(parameters);
}

std::vector<SyntaxMapContainer> DoluConvertibleFactorKeyword::toSyntaxMapContainer() const {
    std::vector<SyntaxMapContainer> out;
    out.reserve(_occurrences.size());
    for (const auto& occ : _occurrences) out.push_back(occ.toSyntaxMapContainer());
    return out;
}

void DoluConvertibleSyntax::addDoluConvertibleContainer(const DoluConvertibleContainer& container) {
    if (container._isFactorKeyword) {
        if (container._name.empty()) throw std::runtime_error("Programing error");
        auto it = _factorKeywords.find(container._name);
        if (it == _factorKeywords.end())
            it = _factorKeywords.emplace(container._name, DoluConvertibleFactorKeyword(container._name)).first;
        it->second._occurrences.push_back(container);
        return;
    }
    for (const auto& [name, converter] : container._converters) _simpleKeywords._converters.emplace(name, converter);
}

SyntaxMapContainer DoluConvertibleSyntax::toSyntaxMapContainer() const {
    SyntaxMapContainer out = _simpleKeywords.toSyntaxMapContainer();
    for (const auto& [name, factor] : _factorKeywords) out.container[name] = factor.toSyntaxMapContainer();
    return out;
}
