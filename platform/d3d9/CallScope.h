#pragma once
// One call of an interface method, from its start to its result: holds the world lock,
// records the call, applies injected faults, and notes what breaks the runtime's rules.
//
//     CallScope call(Method::SetRenderState, this, {state, value});
//     if (call.Stopped())
//         return call.Result();
//     if (!KnownRenderState(state) && call.Reject("unknown render state"))
//         return call.Result();
//     ...
//     return call.Return(D3D_OK);

#include "platform/d3d9/ObjectCore.h"
#include "platform/d3d9/World.h"
#include "platform/d3d9/WorldMutex.h"
#include "platform/testing/d3d9.h"

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>

namespace plat::d3d9 {

// A pointer or interface as a logged argument.
inline uint64_t Word(const void* pointer)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}
uint64_t FloatWord(float value);

class Device9;

// A call that sets only its device's own state (a shader or its constant registers), or a draw, which takes the
// world lock itself where it reaches further.
struct DeviceStateCall
{
    bool solo; // the device's Solo(): the call is only counted, without the world lock
};

class CallScope
{
public:
    CallScope(testing::d3d9::Method method, ObjectCore* object, std::initializer_list<uint64_t> args);
    // A call of DeviceStateCall's kind. On a device made without D3DCREATE_MULTITHREADED, called from the thread
    // that made it while no call is kept and no fault is planned (Device9::Solo), it takes no world lock, as the
    // runtime takes none for such a device (the code calls it from one thread at a time), and is only given its
    // sequence number and counted; Lock() takes the lock where such a call reaches further after all.
    [[gnu::always_inline]] CallScope(DeviceStateCall kind, testing::d3d9::Method method, ObjectCore* device,
                                     std::initializer_list<uint64_t> args)
        : m_lock(World::Instance().Mutex(), std::defer_lock), m_object(device)
    {
        if (!kind.solo) {
            m_lock.lock();
            Begin(method, device, args);
            return;
        }
        CallLog& log = World::Instance().Log();
        m_sequence = log.NextSequence();
        m_method = method;
        if (method != testing::d3d9::Method::DrawPrimitive && method != testing::d3d9::Method::DrawIndexedPrimitive) {
            log.CountStateCall();
            log.CountShaderCall();
        }
        m_quiet = true;
    }
    [[gnu::always_inline]] ~CallScope()
    {
        if (m_quiet)
            World::Instance().Log().Tally(m_method);
        else
            Keep();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // More arguments, and the parameters of CreateDevice, Reset and CreateAdditionalSwapChain.
    // Call them before Stopped(): injected faults look at the whole record.
    void AddArg(uint64_t value)
    {
        if (!m_quiet)
            m_record->args.push_back(value);
    }
    // The 32-bit words of a structure the call was given (a matrix, a material, a light), so
    // that a recorded frame can be replayed.
    void AddWords(const void* data, size_t bytes)
    {
        if (!m_quiet && data)
            KeepWords(data, bytes);
    }
    void SetPresentParameters(const D3DPRESENT_PARAMETERS& parameters)
    {
        if (m_record)
            m_record->presentParameters = parameters;
    }

    // True when the call must end at once with Result(): a fault was injected, or the object
    // called has already been released.
    [[gnu::always_inline]] bool Stopped()
    {
        if (m_checked)
            return m_stopped;
        // A quiet call (no faults planned) on an object the code still references goes on.
        if (m_quiet && (!m_object || !m_object->Released())) {
            m_checked = true;
            return false;
        }
        return CheckStopped();
    }
    // Stopped by an injected fault (not by a released object).
    bool Faulted() const { return m_faulted; }

    HRESULT Result() const { return m_result; }
    HRESULT Return(HRESULT result)
    {
        m_result = result;
        return result;
    }
    HRESULT Return(HRESULT result, const std::string& note);
    // For methods that return a count or a value instead of an HRESULT.
    template <class T> T ReturnValue(T value)
    {
        m_result = static_cast<HRESULT>(value);
        return value;
    }

    // A rule of the runtime broken: recorded; true when the call is refused (strict mode) and
    // the caller must return Result() (D3DERR_INVALIDCALL). Broken rules are the exception: the
    // compiler keeps the paths to them out of the way of the calls that break none.
    [[gnu::cold]] bool Reject(const std::string& text);
    // A broken rule whose call cannot go on in any mode: recorded and refused.
    [[gnu::cold]] HRESULT Refuse(const std::string& text);
    // A broken rule that the runtime does not refuse: recorded only.
    [[gnu::cold]] void Note(const std::string& text);

    uint64_t Sequence() const { return m_sequence; }

    // Takes the world lock now, for a call that began without it.
    void Lock()
    {
        if (!m_lock.owns_lock())
            m_lock.lock();
    }

private:
    void Begin(testing::d3d9::Method method, ObjectCore* object, std::initializer_list<uint64_t> args);

    [[gnu::cold]] void AddViolation(const std::string& text, bool refused);
    bool CheckStopped();
    void KeepWords(const void* data, size_t bytes);
    // The record goes to the log.
    void Keep();

    std::unique_lock<WorldMutex> m_lock;
    ObjectCore* m_object;
    uint64_t m_sequence = 0;
    testing::d3d9::Method m_method = testing::d3d9::Method::Count;
    HRESULT m_result = S_OK;
    // The call as the log keeps it: made only for a call that is kept or may meet a planned fault.
    std::optional<testing::d3d9::Call> m_record;
    bool m_checked = false;
    bool m_stopped = false;
    bool m_faulted = false;
    bool m_quiet = false;
};

} // namespace plat::d3d9
