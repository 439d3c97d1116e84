// Saved command keywords.
#include "Utilities/SyntaxSaver.h"

#include <stdexcept>

#include "DataStructure/DataStructure.h"

namespace py = pybind11;

namespace {

bool is_sequence(const py::handle& value) { return py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value); }

// A list or a tuple as a list.
py::list as_list(const py::handle& value) { return py::list(py::reinterpret_borrow<py::object>(value)); }

// Lists decided by their first element; false when the keyword is left out.
bool convert_list(const py::handle& value, SyntaxValue& out, bool allow_occurrences) {
    py::list list = as_list(value);
    py::object first = list[0];  // an empty sequence fails with IndexError
    if (allow_occurrences && py::isinstance<py::dict>(first)) {
        ListSyntaxMapContainer occurrences;
        listCopy(occurrences, list.ptr());
        out = occurrences;
        return true;
    }
    if (py::isinstance<py::str>(first)) {
        out = list.cast<VectorString>();
        return true;
    }
    if (py::isinstance<py::float_>(first)) {
        out = list.cast<VectorReal>();
        return true;
    }
    if (py::isinstance<py::int_>(first)) {
        out = list.cast<VectorLong>();
        return true;
    }
    return false;
}

}  // namespace

void dictCopy(ListSyntaxMapContainer& occurrences, _object* dictionary) {
    SyntaxMapContainer occ;
    for (auto item : py::reinterpret_borrow<py::dict>(dictionary)) {
        const std::string key = item.first.cast<std::string>();
        py::handle value = item.second;
        SyntaxValue converted;
        if (py::isinstance<py::str>(value)) {
            converted = value.cast<std::string>();
        } else if (py::isinstance<py::float_>(value)) {
            converted = value.cast<double>();
        } else if (py::isinstance<py::int_>(value)) {
            converted = value.cast<long>();
        } else if (py::isinstance<py::dict>(value)) {
            throw std::runtime_error("Not allowed");
        } else if (is_sequence(value)) {
            if (!convert_list(value, converted, false)) continue;
        } else if (py::isinstance<DataStructure>(value)) {
            converted = value.cast<DataStructurePtr>()->getName();
        } else {
            converted = value.cast<std::complex<double>>();
        }
        occ.container[key] = converted;
    }
    occurrences.push_back(occ);
}

void listCopy(ListSyntaxMapContainer& occurrences, _object* list) {
    for (auto element : py::reinterpret_borrow<py::list>(list)) {
        if (py::isinstance<py::dict>(element)) {
            dictCopy(occurrences, element.ptr());
        } else {
            py::dict converted = py::dict(py::reinterpret_borrow<py::object>(element));
            dictCopy(occurrences, converted.ptr());
        }
    }
}

SyntaxSaver::SyntaxSaver(const std::string& name, const long& number, _object* keywords)
    : _commandNumber(number), _commandName(name), _keywords(nullptr) {
    SyntaxMapContainer map;
    for (auto item : py::reinterpret_borrow<py::dict>(keywords)) {
        const std::string key = item.first.cast<std::string>();
        py::handle value = item.second;
        SyntaxValue converted;
        if (py::isinstance<py::float_>(value)) {
            converted = value.cast<double>();
        } else if (py::isinstance<py::int_>(value)) {
            converted = value.cast<long>();
        } else if (py::isinstance<py::str>(value)) {
            converted = value.cast<std::string>();
        } else if (py::isinstance<py::dict>(value)) {
            ListSyntaxMapContainer occurrences;
            dictCopy(occurrences, value.ptr());
            converted = occurrences;
        } else if (is_sequence(value)) {
            if (!convert_list(value, converted, true)) continue;
        } else if (py::isinstance<DataStructure>(value)) {
            converted = value.cast<DataStructurePtr>()->getName();
        } else {
            converted = value.cast<std::complex<double>>();
        }
        map.container[key] = converted;
    }
    _keywords = map.convertToPyDict().release().ptr();
}

SyntaxSaver::~SyntaxSaver() {
    if (Py_IsInitialized()) Py_XDECREF(_keywords);
}

void exportSyntaxSaverToPython(py::module_& mod) {
    py::class_<SyntaxSaver, SyntaxSaverPtr>(mod, "SyntaxSaver")
        .def(py::init([](const std::string& name, const long& number, py::dict keywords) {
            return std::make_shared<SyntaxSaver>(name, number, keywords.ptr());
        }));
}
