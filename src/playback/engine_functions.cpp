/*
 * Looks up libmpv entry points by name in the library loaded at run time and keeps them in one
 * table. The first call of engineFunctions() does the work, and its outcome, a full table or
 * nothing, is kept for the rest of the run, so a failed load is not tried again.
 */
#include "playback/engine_functions.h"

#include "playback/media_engine_library.h"

#include <optional>

namespace tovik {

namespace {

template <typename F> bool resolveInto(F &slot, const char *name)
{
    // The cast hides the signature from the compiler: the name must be the very function whose
    // type the slot was declared with.
    slot = reinterpret_cast<F>(mediaEngineLibrary().resolve(name));
    return slot != nullptr;
}

std::optional<EngineFunctions> resolveAll()
{
    if (!loadMediaEngine(defaultMediaEngineNames()))
        return std::nullopt;
    EngineFunctions f;
    // The chain stops at the first name not found, leaving later slots null, so an incomplete
    // table is dropped whole.
    const bool complete = resolveInto(f.create, "mpv_create") && resolveInto(f.initialize, "mpv_initialize")
        && resolveInto(f.terminateDestroy, "mpv_terminate_destroy")
        && resolveInto(f.setOptionString, "mpv_set_option_string")
        && resolveInto(f.setPropertyAsync, "mpv_set_property_async") && resolveInto(f.commandAsync, "mpv_command_async")
        && resolveInto(f.observeProperty, "mpv_observe_property")
        && resolveInto(f.requestLogMessages, "mpv_request_log_messages") && resolveInto(f.waitEvent, "mpv_wait_event")
        && resolveInto(f.setWakeupCallback, "mpv_set_wakeup_callback")
        && resolveInto(f.renderContextCreate, "mpv_render_context_create")
        && resolveInto(f.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback")
        && resolveInto(f.renderContextUpdate, "mpv_render_context_update")
        && resolveInto(f.renderContextRender, "mpv_render_context_render")
        && resolveInto(f.renderContextFree, "mpv_render_context_free");
    if (!complete)
        return std::nullopt;
    return f;
}

}  // namespace

const EngineFunctions *engineFunctions()
{
    static const std::optional<EngineFunctions> table = resolveAll();
    return table ? &*table : nullptr;
}

}  // namespace tovik
