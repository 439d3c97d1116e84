// Root of every class of the object layer that stands for a kernel data
// structure: a base name, the concept type marker <name19>._TCO, the title
// <name19>.TITR, the objects it depends on, and two Python objects that the
// driving package attaches to it.
//
// Objects are created and held through shared pointers made for their own
// class: the destructor is not virtual.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "MemoryManager/JeveuxVector.h"

struct _object;  // PyObject

class DataStructure {
  public:
    using DataStructurePtr = std::shared_ptr<DataStructure>;

  private:
    // The base name, blank-padded or cut to the name length.
    std::string _name;
    // Name of the user's Python variable that holds the object.
    std::string _user_name;
    // <name19>._TCO: the concept type.
    JeveuxVectorChar24 _tco;
    // Objects that must live at least as long as this one.
    std::vector<DataStructurePtr> _depsVector;
    // Python objects attached by the driving package (owned references);
    // None at creation.
    _object* _sdj;
    _object* _cache;
    // <name19>.TITR: the title, created by the first setTitle.
    JeveuxVectorChar80 _title;

    void releasePython();

  public:
    DataStructure(const std::string& name, int nameLength, const std::string& type);
    // A new global name of that length.
    DataStructure(int nameLength, const std::string& type);
    DataStructure(const DataStructure& other);
    DataStructure(DataStructure&& other);
    DataStructure& operator=(DataStructure&& other);
    DataStructure& operator=(const DataStructure&) = delete;
    ~DataStructure();

    const std::string& getName() const { return _name; }
    const std::string& getUserName() const { return _user_name; }
    void setUserName(const std::string& name) { _user_name = name; }

    // The stored concept type without trailing blanks; "not_found" without ._TCO.
    std::string getType() const;
    // Rewrites the concept type of the existing ._TCO.
    void setType(const std::string& type);
    void setTitle(const std::string& title);
    // The 80 characters of the title; "" without .TITR.
    std::string getTitle() const;

    void addDependency(const DataStructurePtr& ds);
    void removeDependency(const DataStructurePtr& ds);
    void resetDependencies() { _depsVector.clear(); }
    std::vector<DataStructurePtr> getDependencies() const { return _depsVector; }

    // Borrowed references; the setters hold the new object and release the old.
    _object* getSDJ() const { return _sdj; }
    void setSDJ(_object* sdj);
    _object* getCache() const { return _cache; }
    void setCache(_object* cache);

    long id() const { return reinterpret_cast<long>(this); }

    // Prints the objects of the family on the logical unit; with synchro the
    // processes of the current communicator print one after the other.
    virtual void debugPrint(int unit = 6, bool synchro = true) const;
    // Refreshes the object from its store objects; the root does nothing.
    virtual bool build() { return true; }
};

using DataStructurePtr = std::shared_ptr<DataStructure>;

// Marks the classes whose Python pickling the object layer provides itself.
class DSWithCppPickling : public DataStructure {
  public:
    using DataStructure::DataStructure;
};

// The text stored in ._TCO for a type: a type of at most 8 characters other
// than "FORMULE" is stripped of blanks and tabs and followed by "_SDVIMBO".
std::string conceptTypeName(const std::string& type);
