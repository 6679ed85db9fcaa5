// The class registry and its registration object.
#include "addon/CKClassFactory.h"

#include "engine/base/Log.h"

CKClassFactory* CKClassFactory::sharedClassFactory() {
    static CKClassFactory* instance = new CKClassFactory();  // lives until the process ends
    return instance;
}

void CKClassFactory::registClass(const std::string& name, Creator creator) {
    engine::log("!!!!!!!!!!!! registClass:%s", name.c_str());
    creators_.emplace(name, creator);  // keeps an earlier registration of the name
}

engine::Ref* CKClassFactory::getClassByName(const std::string& name) {
    engine::log("!!!!!!!!!!!! createInstance:%s", name.c_str());
    auto found = creators_.find(name);
    if (found == creators_.end() || !found->second) return nullptr;
    return found->second();
}

CKDynamicClass::CKDynamicClass(const std::string& name, CKClassFactory::Creator creator) {
    CKClassFactory::sharedClassFactory()->registClass(name, creator);
}
