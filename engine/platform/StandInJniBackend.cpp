/*
 * Answers look-ups and calls from a map of native functions keyed by kind, class path, name and
 * signature. A look-up stores no pointer to its entry, so call searches again, records the call
 * and copies the function under the lock, then runs it unlocked. Objects are counter values
 * carried in the handle. Java strings live apart from this, in a process-wide table with its own
 * mutex.
 */
#include "engine/platform/StandInJniBackend.h"

#include <memory>

namespace ze {

namespace {
// The stand-in strings: each handle is the address of its own entry.
struct StringTable {
    std::mutex mutex;
    // The unique_ptr keeps a string at one address for as long as its entry exists, so that
    // address can serve as both key and handle.
    std::map<const void*, std::unique_ptr<std::string>> strings;
};
StringTable& stringTable() {
    static StringTable table;
    return table;
}
} // namespace

jstring StandInJniBackend::newString(const std::string& text) {
    auto entry = std::make_unique<std::string>(text);
    const void* handle = entry.get();
    std::lock_guard lock(stringTable().mutex);
    stringTable().strings.emplace(handle, std::move(entry));
    // Never dereferenced as a Java object: only this table reads it.
    return static_cast<jstring>(const_cast<void*>(handle));
}

void StandInJniBackend::deleteString(jstring string) {
    std::lock_guard lock(stringTable().mutex);
    stringTable().strings.erase(string);
}

bool StandInJniBackend::stringText(jstring string, std::string& text) {
    std::lock_guard lock(stringTable().mutex);
    // Only the pointer's value is compared, so an unknown handle is not dereferenced.
    auto it = stringTable().strings.find(string);
    if (it == stringTable().strings.end())
        return false;
    // Copied under the lock, because deleteString on another thread could free the entry right
    // after.
    text = *it->second;
    return true;
}

// The prefix lets a static and an instance method share the other three parts. The newlines keep
// the parts apart, so "ab" with "c" differs from "a" with "bc": a static f in a/B becomes "S
// a/B\nf\n()V".
std::string StandInJniBackend::keyOf(std::string_view classPath, std::string_view name,
                                     std::string_view signature, bool isStatic) {
    std::string key(isStatic ? "S " : "I ");
    key.append(classPath).append(1, '\n').append(name).append(1, '\n').append(signature);
    return key;
}

// The caller must hold mutex_. The key is built first because the move empties the strings it is
// made from.
void StandInJniBackend::put(Entry entry) {
    std::string key = keyOf(entry.classPath, entry.name, entry.signature, entry.isStatic);
    entries_[key] = std::move(entry);
}

void StandInJniBackend::registerStatic(std::string_view classPath, std::string_view name,
                                       std::string_view signature, Function function) {
    std::lock_guard lock(mutex_);
    put({std::string(classPath), std::string(name), std::string(signature), true, false,
         std::move(function)});
}

void StandInJniBackend::registerInstance(std::string_view classPath, std::string_view name,
                                         std::string_view signature, Function function) {
    std::lock_guard lock(mutex_);
    put({std::string(classPath), std::string(name), std::string(signature), false, false,
         std::move(function)});
    // A constructor already registered, perhaps with its own function, is kept. The one added here
    // has no function, so creating an object just records the call.
    std::string constructor = keyOf(classPath, "<init>", "()V", false);
    if (!entries_.count(constructor))
        put({std::string(classPath), "<init>", "()V", false, true, nullptr});
}

// The constructor that registerInstance added stays behind until it is removed under its own name.
bool StandInJniBackend::unregister(std::string_view classPath, std::string_view name,
                                   std::string_view signature) {
    std::lock_guard lock(mutex_);
    std::size_t removed = entries_.erase(keyOf(classPath, name, signature, true));
    removed += entries_.erase(keyOf(classPath, name, signature, false));
    return removed > 0;
}

std::size_t StandInJniBackend::unregisterAll(std::string_view classPath, std::string_view name) {
    std::lock_guard lock(mutex_);
    // Visits the whole map, because the key starts with the kind and ends with the signature, and
    // neither is given.
    return std::erase_if(entries_, [&](const auto& item) {
        return item.second.classPath == classPath && item.second.name == name;
    });
}

bool StandInJniBackend::isRegistered(std::string_view classPath, std::string_view name,
                                     std::string_view signature) const {
    std::lock_guard lock(mutex_);
    return entries_.count(keyOf(classPath, name, signature, true)) > 0 ||
           entries_.count(keyOf(classPath, name, signature, false)) > 0;
}

std::vector<JniCall> StandInJniBackend::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<JniCall> StandInJniBackend::takeNewCalls() {
    std::lock_guard lock(mutex_);
    // With five calls recorded and taken_ at 3, this copies the last two and then moves taken_ to
    // 5.
    std::vector<JniCall> result(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return result;
}

void StandInJniBackend::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    // Left at its old value, taken_ would point past the end of the emptied list on the next take.
    taken_ = 0;
}

bool StandInJniBackend::lookUp(MethodInfo& info) {
    std::lock_guard lock(mutex_);
    if (!entries_.count(keyOf(info.classPath, info.name, info.signature, info.isStatic)))
        return false;
    // The class and method handles are left untouched, which is why release has nothing to free.
    info.backend = this;
    return true;
}

void StandInJniBackend::release(MethodInfo&) {}

bool StandInJniBackend::newObject(const MethodInfo& constructor, JniObject& object) {
    Function function;
    std::uint64_t instance = 0;
    {
        std::lock_guard lock(mutex_);
        // Whatever name and signature the constructor info carries, the class's no-argument
        // constructor is used.
        auto it = entries_.find(keyOf(constructor.classPath, "<init>", "()V", false));
        if (it == entries_.end())
            return false;
        function = it->second.function;
        // Incremented before use, so the first object is 1 and its handle is not null; 0 remains
        // the mark for calls without an object.
        instance = ++lastInstance_;
        calls_.push_back({constructor.classPath, "<init>", "()V", false, {}, instance});
    }
    // The function's return value is dropped, as a constructor has none.
    if (function)
        function({});
    object.backend = this;
    // The number travels as a pointer value that must not be dereferenced; call turns it back into
    // a number for the record.
    object.handle = reinterpret_cast<void*>(static_cast<std::uintptr_t>(instance));
    return true;
}

void StandInJniBackend::release(JniObject&) {}

bool StandInJniBackend::call(const MethodInfo& method, const JniObject* target,
                             std::span<const JniArg> args, JniResult& result) {
    Function function;
    {
        std::lock_guard lock(mutex_);
        auto it =
            entries_.find(keyOf(method.classPath, method.name, method.signature, method.isStatic));
        // Unregistered since the look-up: the method is gone now.
        if (it == entries_.end())
            return false;
        // Running a copy lets the function unregister or replace itself without destroying the
        // code being executed.
        function = it->second.function;
        std::uint64_t instance =
            target ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target->handle))
                   : 0;
        // The record needs its own copy of the arguments, since the span refers to the caller's
        // storage.
        calls_.push_back({method.classPath, method.name, method.signature, method.isStatic,
                          std::vector<JniArg>(args.begin(), args.end()), instance});
    }
    // An entry with an empty function still counts as a successful call and leaves result
    // unchanged.
    if (function)
        result = function(std::vector<JniArg>(args.begin(), args.end()));
    return true;
}

} // namespace ze
