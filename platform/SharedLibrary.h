// A shared library opened at run time, for functions a feature needs only once it is used.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

class SharedLibrary final {
public:
    // The library, or null with `error` set. It stays mapped after it is closed (RTLD_NODELETE): code it
    // registered to run at exit (the TLS libraries do), and the leak checker's view of the process, still
    // find it there.
    static std::unique_ptr<SharedLibrary> Open(const std::string& name, std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `fn` at the function named `symbol`; false when the library has none (`error` then names the
    // first one missing).
    template <class Fn>
    bool Bind(Fn& fn, const char* symbol, std::string& error) const {
        fn = reinterpret_cast<Fn>(Symbol(symbol));
        if (!fn && error.empty())
            error = _name + " has no " + symbol;
        return fn != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string name) : _handle(handle), _name(std::move(name)) {}
    void* Symbol(const char* symbol) const;

    void* _handle;  // closed by the destructor
    std::string _name;
};

// One T per library name for the life of the process, made by `T::Make` from the opened library; a failure
// is not kept, so a later call tries again.
template <class T>
const T* LoadOnce(const std::string& name, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<T>> loaded;
    const std::lock_guard lock(mutex);
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second.get();
    auto library = SharedLibrary::Open(name, error);
    auto made = library ? T::Make(std::move(library), error) : nullptr;
    return made ? loaded.emplace(name, std::move(made)).first->second.get() : nullptr;
}
