// Keyword maps from lists of parameters.
#include "Utilities/GenericParameter.h"

SyntaxMapContainer buildSyntaxMapFromParamList(const ListGenParam& parameters) {
    SyntaxMapContainer map;
    for (const auto& param : parameters) {
        if (param->isSet())
            map.container[param->getName()] = param->getValue();
        else if (param->isMandatory())
            throw std::runtime_error("Value of parameter " + param->getName() + " is not set but mandatory");
    }
    return map;
}
