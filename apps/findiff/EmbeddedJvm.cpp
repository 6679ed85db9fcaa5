// The embedded JVM: dlopen the JDK's libjvm, then JNI_CreateJavaVM.
#include "apps/findiff/EmbeddedJvm.h"

#if FINDIFF_HAVE_JNI

#include <dlfcn.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/jni/JniHelper.h"

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);

bool fail(std::string* whyNot, std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
}

}  // namespace

using engine::jni::javaVM;
using engine::jni::setJavaVM;

std::string embeddedJvmLibrary() {
#ifdef FINDIFF_JVM_LIBRARY
    return FINDIFF_JVM_LIBRARY;
#else
    return {};
#endif
}

bool startEmbeddedJvm(const std::string& classPath, std::string* whyNot) {
    if (javaVM()) return true;
    std::string library = embeddedJvmLibrary();
    if (library.empty()) return fail(whyNot, "the build found no libjvm");
    // Kept open for the life of the process: the VM cannot be unloaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* error = dlerror();
        return fail(whyNot, "cannot open " + library + (error ? std::string(": ") + error : std::string()));
    }
    auto created = reinterpret_cast<GetCreatedJavaVMs>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!created || !create) return fail(whyNot, library + " has no JNI_CreateJavaVM");

    JavaVM* existing = nullptr;
    jsize count = 0;
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        setJavaVM(existing);
        return true;
    }

    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<JavaVMOption> options(3);
    options[0].optionString = classPathOption.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals to the host
    options[2].optionString = const_cast<char*>("-Xmx64m");
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    arguments.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    // The VM sets the C library's locale from the environment; the engine
    // reads and writes numbers (and the window system titles) in the "C"
    // locale, so the host's locale is put back once the VM is up.
    std::string hostLocale = std::setlocale(LC_ALL, nullptr);
    jint status = create(&vm, &env, &arguments);
    std::setlocale(LC_ALL, hostLocale.c_str());
    if (status != JNI_OK || !vm) return fail(whyNot, "JNI_CreateJavaVM failed (" + std::to_string(status) + ")");
    setJavaVM(vm);
    return true;
}

#else  // built without a JDK

std::string embeddedJvmLibrary() { return {}; }

bool startEmbeddedJvm(const std::string&, std::string* whyNot) {
    if (whyNot) *whyNot = "built without a JDK";
    return false;
}

#endif
