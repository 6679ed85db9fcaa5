// The class registry: creates objects from a class name.
//
// Registrable classes register a creator under their own name at library
// load, through a static `CKDynamicClass` (see CK_REGISTER_CLASS), so every
// name is known before the platform calls into the library. Names compare by
// byte value; the first registration of a name wins.
#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"

class CKClassFactory {
public:
    // Returns a new autoreleased object, or nullptr.
    using Creator = engine::Ref* (*)();

    static CKClassFactory* sharedClassFactory();

    void registClass(const std::string& name, Creator creator);
    // A new object of the class registered under `name`, or nullptr.
    engine::Ref* getClassByName(const std::string& name);
    bool isRegistered(const std::string& name) const { return creators_.count(name) != 0; }

private:
    CKClassFactory() = default;

    std::map<std::string, Creator> creators_;
};

// Constructing one registers the pair with the shared registry.
class CKDynamicClass {
public:
    CKDynamicClass(const std::string& name, CKClassFactory::Creator creator);
};

// Declares the registration member inside a class body.
#define CK_DECLARE_CLASS() static CKDynamicClass* m_classNamedc

// Defines the registration in the class's source file; it runs during static
// initialisation. `createNode` must return a new autoreleased object or nullptr.
#define CK_REGISTER_CLASS(ClassName)                                                        \
    CKDynamicClass* ClassName::m_classNamedc = new CKDynamicClass(#ClassName, []() -> engine::Ref* { \
        return ClassName::createNode();                                                     \
    })

// The same, under a registry name that differs from the C++ class name.
#define CK_REGISTER_CLASS_AS(ClassName, RegistryName)                                           \
    CKDynamicClass* ClassName::m_classNamedc = new CKDynamicClass(RegistryName, []() -> engine::Ref* { \
        return ClassName::createNode();                                                         \
    })
