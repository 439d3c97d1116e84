// Root class of named objects.
#include "DataStructure/DataStructure.h"
#include "ParallelUtilities/MPIHelpers.h"

#include <Python.h>

#include <stdexcept>

#include "DataStructure/DataStructureNaming.h"
#include "utilitai/ds_dumps.h"
#include "Utilities/Tools.h"
#include "jeveux/jeveux.h"
#include "mpi_tree.h"

namespace {

std::string padded(const std::string& name, int length) {
    std::string out = name;
    out.resize(static_cast<std::size_t>(length < 0 ? 0 : length), ' ');
    return out;
}

std::string name19(const std::string& name) { return (name + std::string(19, ' ')).substr(0, 19); }

_object* python_none() {
    Py_INCREF(Py_None);
    return Py_None;
}

}  // namespace

std::string conceptTypeName(const std::string& type) {
    if (type.size() <= 8 && type != "FORMULE") return strip(type, " \t") + "_SDVIMBO";
    return type;
}

DataStructure::DataStructure(const std::string& name, int nameLength, const std::string& type)
    : _name(padded(name, nameLength)), _user_name(), _tco(name19(_name) + "._TCO"), _depsVector(),
      _sdj(python_none()), _cache(python_none()), _title(name19(_name) + ".TITR") {
    if (!name.empty() && !_tco->exists()) {
        _tco->allocate(1);
        (*_tco)[0] = JeveuxChar24(conceptTypeName(type));
    }
}

DataStructure::DataStructure(int nameLength, const std::string& type)
    : DataStructure(DataStructureNaming::getNewName(Permanent, nameLength), nameLength, type) {}

DataStructure::DataStructure(const DataStructure& other)
    : DataStructure(DataStructureNaming::getNewName(Permanent, static_cast<int>(other._name.size())),
                    static_cast<int>(other._name.size()), other.getType()) {
    _user_name = other._user_name;
    *_title = *other._title;
    _depsVector = other._depsVector;
}

DataStructure::DataStructure(DataStructure&& other)
    : _name(std::move(other._name)), _user_name(other._user_name), _tco(other._tco),
      _depsVector(other._depsVector), _sdj(other._sdj), _cache(python_none()), _title(other._title) {
    other._name.clear();
    Py_XINCREF(_sdj);
}

DataStructure& DataStructure::operator=(DataStructure&& other) {
    if (&other == this) return *this;
    _name = std::move(other._name);
    other._name.clear();
    _user_name = other._user_name;
    _tco = other._tco;
    _title = other._title;
    setSDJ(other._sdj);
    _depsVector = other._depsVector;
    return *this;
}

void DataStructure::releasePython() {
    if (!Py_IsInitialized()) return;
    Py_CLEAR(_cache);
    Py_CLEAR(_sdj);
}

DataStructure::~DataStructure() {
    if (!strip(_name, " \t").empty() && jeveuxIsAlive()) {
        _tco->deallocate();
        _title->deallocate();
    }
    _title.reset();
    releasePython();
    _depsVector.clear();
    _tco.reset();
}

std::string DataStructure::getType() const {
    if (!_tco->exists()) return "not_found";
    jemarq();
    _tco->updateValuePointer();
    const std::string type((*_tco)[0].trimmed());
    jedema();
    return type;
}

void DataStructure::setType(const std::string& type) {
    jemarq();
    _tco->updateValuePointer();
    _tco->markWritten();
    (*_tco)[0] = JeveuxChar24(conceptTypeName(type));
    jedema();
}

void DataStructure::setTitle(const std::string& title) {
    jemarq();
    if (!_title->exists()) _title->allocate(1);
    _title->updateValuePointer();
    _title->markWritten();
    (*_title)[0] = JeveuxChar80(title);
    jedema();
}

std::string DataStructure::getTitle() const {
    if (!_title->exists()) return "";
    jemarq();
    _title->updateValuePointer();
    const std::string title = (*_title)[0].toString();
    jedema();
    return title;
}

void DataStructure::addDependency(const DataStructurePtr& ds) {
    for (const auto& dep : _depsVector)
        if (dep == ds) return;
    _depsVector.push_back(ds);
}

void DataStructure::removeDependency(const DataStructurePtr& ds) {
    for (auto it = _depsVector.begin(); it != _depsVector.end(); ++it)
        if (*it == ds) {
            _depsVector.erase(it);
            return;
        }
}

void DataStructure::setSDJ(_object* sdj) {
    Py_XINCREF(sdj);
    Py_XDECREF(_sdj);
    _sdj = sdj;
}

void DataStructure::setCache(_object* cache) {
    Py_XINCREF(cache);
    Py_XDECREF(_cache);
    _cache = cache;
}

void DataStructure::debugPrint(int unit, bool synchro) const {
    try {
        const std::string name = strip(_name, " \t");
        vimbo_comm_t* comm = vimbo_get_current_comm();
        const int rank = comm != nullptr ? getMPIRank(comm) : 0;
        const int size = comm != nullptr ? getMPISize(comm) : 1;
        const int last = synchro ? size - 1 : 0;
        for (int i = 0; i <= last; ++i) {
            if ((synchro && i == rank) || (!synchro && i == 0))
                utimsd(unit, 2, false, true, name, 1, " ", {.perm = "NON"});
            if (synchro && comm != nullptr) vimbo_set_mpi_barrier(comm);
        }
    } catch (...) {
        throw std::runtime_error("debugPrint failed!");
    }
}
