/*
 * Does the bookkeeping around one interface call: numbers it, counts it, builds a record when one
 * is wanted, and decides whether the call may go on. Begin fills the record, the caller may add
 * arguments to it, and CheckStopped then matches it against the planned faults. Return, Reject and
 * Refuse settle the result, and Keep moves the record into the log when the scope ends. Broken
 * rules go to the world as violations, whether or not the call has a record.
 */
#include "platform/d3d9/CallScope.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

// Keeps the exact bits rather than a rounded number: 1.0f becomes 0x3F800000, with the upper half
// of the word zero.
uint64_t FloatWord(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

CallScope::CallScope(Method method, ObjectCore* object, std::initializer_list<uint64_t> args)
    : m_lock(World::Instance().Mutex()), m_object(object)
{
    Begin(method, object, args);
}

// Runs with the world lock held. A SetRenderState, for example, raises the state count alone,
// SetPixelShader raises both counts, and DrawPrimitive raises neither.
void CallScope::Begin(Method method, ObjectCore* object, std::initializer_list<uint64_t> args)
{
    World& world = World::Instance();
    m_sequence = world.Log().NextSequence();
    m_method = method;
    switch (method) {
    case Method::DrawPrimitive:
    case Method::DrawIndexedPrimitive:
    case Method::Clear:
    case Method::BeginScene:
    case Method::EndScene:
    case Method::Present:
        break;
    case Method::SetVertexShader:
    case Method::SetPixelShader:
    case Method::SetVertexShaderConstantF:
    case Method::SetVertexShaderConstantI:
    case Method::SetVertexShaderConstantB:
    case Method::SetPixelShaderConstantF:
    case Method::SetPixelShaderConstantI:
    case Method::SetPixelShaderConstantB:
        world.Log().CountStateCall();
        world.Log().CountShaderCall();
        break;
    default:
        world.Log().CountStateCall();
        break;
    }
    // A call kept nowhere builds no record (an injected fault matches on the arguments).
    m_quiet = (world.Options().quiet || !world.Log().Keeps()) && world.Faults().Empty();
    if (m_quiet)
        return; // the object's interface is looked up only for a record or a violation
    m_record.emplace();
    testing::d3d9::Call& record = *m_record;
    record.sequence = m_sequence;
    record.method = method;
    if (object)
        record.object = object->Unknown();
    // The storage of a call the log has dropped is reused, so a full log need not allocate for
    // each new record.
    record.args = world.Log().TakeSpareArgs();
    record.args.assign(args.begin(), args.end());
    record.thread = std::this_thread::get_id();
    if (object) {
        // A shell is never looked into further: its device may be gone.
        if (!object->Destroyed()) {
            Device9* device = object->Kind() == ObjectKind::Device ? static_cast<Device9*>(object) : object->Device();
            if (device && !device->Destroyed()) {
                record.whileLost = device->IsLost();
                record.inScene = device->InScene();
            }
        }
    }
}

// Needs a record, which a quiet call lacks. The result is copied in here because it may change
// until the call ends.
void CallScope::Keep()
{
    m_record->result = m_result;
    World::Instance().Log().Append(std::move(*m_record));
}

// Marks the call as checked, so that a second Stopped() gives the same answer without reporting
// the violation or using up a fault again. A released object is dealt with before faults are
// matched; AddRef and Release then yield 0, since they return counts and not an HRESULT.
bool CallScope::CheckStopped()
{
    m_checked = true;
    if (m_object && m_object->Released()) {
        m_result = m_method == Method::Release || m_method == Method::AddRef ? 0
                                                                             : static_cast<HRESULT>(D3DERR_INVALIDCALL);
        AddViolation(m_method == Method::Release ? "released more often than referenced"
                                                      : "called on an object the code no longer references",
                     true);
        m_stopped = true;
        return true;
    }
    // A quiet call is one with no faults planned.
    if (m_quiet)
        return false;
    if (std::optional<HRESULT> fault = World::Instance().Faults().Match(*m_record)) {
        m_result = *fault;
        m_record->note = "injected fault";
        m_stopped = true;
        m_faulted = true;
    }
    return m_stopped;
}

// Needs a record. Bytes after the last whole word are dropped: 10 bytes give two words.
void CallScope::KeepWords(const void* data, size_t bytes)
{
    const auto* bytesIn = static_cast<const unsigned char*>(data);
    for (size_t at = 0; at + 4 <= bytes; at += 4) {
        uint32_t word = 0;
        std::memcpy(&word, bytesIn + at, 4);
        m_record->args.push_back(word);
    }
}

HRESULT CallScope::Return(HRESULT result, const std::string& note)
{
    m_result = result;
    if (m_record)
        m_record->note = note;
    return result;
}

// Outside strict mode this returns false and leaves the result alone, so the caller carries on
// after the violation is recorded.
bool CallScope::Reject(const std::string& text)
{
    bool refuse = World::Instance().Options().strictness == testing::d3d9::Strictness::Strict;
    AddViolation(text, refuse);
    if (refuse) {
        m_result = D3DERR_INVALIDCALL;
        if (m_record)
            m_record->note = text;
    }
    return refuse;
}

HRESULT CallScope::Refuse(const std::string& text)
{
    AddViolation(text, true);
    if (m_record)
        m_record->note = text;
    m_result = D3DERR_INVALIDCALL;
    return D3DERR_INVALIDCALL;
}

void CallScope::Note(const std::string& text)
{
    AddViolation(text, false);
}

void CallScope::AddViolation(const std::string& text, bool refused)
{
    Lock(); // the world keeps it
    testing::d3d9::Violation violation;
    violation.sequence = m_sequence;
    violation.method = m_method;
    // Without a record the interface is looked up now, and a call with no object reports null.
    violation.object = m_record ? m_record->object : m_object ? m_object->Unknown() : nullptr;
    violation.text = std::string(testing::d3d9::MethodName(m_method)) + ": " + text;
    violation.refused = refused;
    World::Instance().AddViolation(std::move(violation));
}

} // namespace plat::d3d9
