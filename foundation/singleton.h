#pragma once

// One instance per manager class for the whole run: created at first use,
// destroyed by an exit hook. atexit runs hooks in reverse order of
// registration, so managers go in reverse order of their first use; code
// relies on that (the directory cache outlives the controller).
//
//   class DirManager : public Singleton<DirManager> { ... };
//   DirManager::Instance()->FileExists(...);

#include <cstdlib>

template <typename T>
class Singleton {
public:
    // The instance, constructed on the first call. The pointer is stored
    // only once T's constructor has returned, so T's constructor must not
    // use its own accessor. The exit hook is registered once per run: an
    // instance created again after its hook ran is never destroyed.
    static T* Instance()
    {
        if (!s_pInstance) {
            T* created = new T;
            s_pInstance = created;
            if (!s_bAddedToAtExit) {
                std::atexit(&DestroyInstance);
                s_bAddedToAtExit = true;
            }
        }
        return s_pInstance;
    }

    // The exit hook. While T's destructor runs, Instance() still gives the
    // dying object, so T's destructor may call code that uses it.
    static void DestroyInstance()
    {
        if (s_pInstance) {
            delete s_pInstance;
            s_pInstance = nullptr;
        }
    }

protected:
    Singleton() = default;
    ~Singleton()
    {
        // Only the instance itself clears the pointer: an object of T built
        // apart from the accessor (a test's own cache) leaves it alone.
        if (s_pInstance && static_cast<Singleton*>(s_pInstance) == this)
            s_pInstance = nullptr;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static inline T* s_pInstance = nullptr;
    static inline bool s_bAddedToAtExit = false;
};
