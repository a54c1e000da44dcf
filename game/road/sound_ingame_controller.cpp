/*
 * Keeps a list of emitters for each audio event path and hands them out by index.
 * PreloadSoundInstance fills the lists, PlaySound takes the first emitter that is not playing or
 * adds one, and StopSound releases claims by that index. Emitters of one event share a voice, so
 * the voice is stopped only when none of them holds a claim. Preloading has to come before
 * playing, since PlaySound refuses a path that has no list.
 */
#include "game/road/sound_ingame_controller.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Harbix::Gildrun {

SoundIngameEmitter* SoundIngameController::MakeEmitter(std::string_view eventPath) {
    engine::GameObject* sfx = engine::GameObject::Create(std::string(SFX_NAME), &gameObject());
    auto* emitter = sfx->AddComponent<SoundIngameEmitter>();
    emitter->m_event = std::string(eventPath);
    return emitter;
}

void SoundIngameController::PreloadSoundInstance() {
    for (const SoundIngameData& entry : m_listSound) {
        if (entry.Event.empty()) continue;
        if (entry.NumberPreload < 0) {
            engine::Log::Warning("SoundIngameController: '" + entry.Event + "' preloads " +
                                 std::to_string(entry.NumberPreload) + "; none made");
        }
        // Indexing creates the list even for a count of zero or less, so PlaySound knows the path
        // and may still make emitters on demand. Entries with the same path share one list, and
        // the last of them decides whether it may grow.
        auto& list = m_dicSoundInstance[entry.Event];
        for (int i = 0; i < entry.NumberPreload; ++i) list.emplace_back(MakeEmitter(entry.Event));
        m_dicAllowInstantiateMore[entry.Event] = entry.AllowInstantiateMore;
    }
}

int SoundIngameController::PlaySound(std::string_view eventPath) {
    auto it = m_dicSoundInstance.find(eventPath);
    if (it == m_dicSoundInstance.end()) {
        engine::Log::Warning("SoundIngameController: no emitters for '" + std::string(eventPath) +
                             "'");
        return -1;
    }
    auto& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
        SoundIngameEmitter* emitter = list[i].Get();
        // An emitter that is gone is passed over but keeps its slot; erasing it would shift the
        // ids callers hold for StopSound.
        if (!emitter || emitter->IsPlaying()) continue;
        emitter->Play();
        return static_cast<int>(i);
    }
    const auto allow = m_dicAllowInstantiateMore.find(eventPath);
    if (allow == m_dicAllowInstantiateMore.end() || !allow->second) return -1;
    SoundIngameEmitter* emitter = MakeEmitter(eventPath);
    emitter->Play();
    list.emplace_back(emitter);
    // New emitters go at the end, so with four busy ones the fifth gets id 4.
    return static_cast<int>(list.size() - 1);
}

void SoundIngameController::StopVoiceIfUnclaimed(
    std::string_view eventPath, const std::vector<engine::Handle<SoundIngameEmitter>>& list) {
    for (const auto& handle : list) {
        if (const SoundIngameEmitter* emitter = handle.Get(); emitter && emitter->IsClaimed())
            return;
    }
    engine::Audio::Backend().StopInstance(eventPath);
}

bool SoundIngameController::StopSound(std::string_view eventPath, int id, bool stopAll) {
    auto it = m_dicSoundInstance.find(eventPath);
    if (it == m_dicSoundInstance.end()) return false;
    auto& list = it->second;
    if (stopAll) {
        for (const auto& handle : list) {
            if (SoundIngameEmitter* emitter = handle.Get()) emitter->Release();
        }
        StopVoiceIfUnclaimed(eventPath, list);
        return true;
    }
    // This also turns away the -1 of a failed PlaySound.
    if (id < 0 || id >= static_cast<int>(list.size())) return false;
    if (SoundIngameEmitter* emitter = list[static_cast<std::size_t>(id)].Get()) emitter->Release();
    StopVoiceIfUnclaimed(eventPath, list);
    return true;
}

}  // namespace Harbix::Gildrun
