#pragma once
// The three fields of a song record that locate its audio and note files. Any record type that
// has them (the catalogue's SongDataModel) converts implicitly, so the sound layer does not
// depend on the catalogue's full record.
#include <concepts>
#include <string>
#include <utility>

namespace Harbix {

template <class S>
concept SongRecordLike = requires(const S& s) {
    { s.ID } -> std::convertible_to<int>;
    { s.SongNameDownload } -> std::convertible_to<std::string>;
    { s.IsLocal } -> std::convertible_to<bool>;
};

struct SongFileRef {
    int ID = -1;
    std::string SongNameDownload;
    bool IsLocal = false;

    SongFileRef() = default;
    SongFileRef(int id, std::string songNameDownload, bool isLocal)
        : ID(id), SongNameDownload(std::move(songNameDownload)), IsLocal(isLocal) {}
    template <SongRecordLike S>
    requires(!std::same_as<S, SongFileRef>)
        SongFileRef(const S& song)  // NOLINT(google-explicit-constructor): records pass straight in
        : ID(song.ID), SongNameDownload(song.SongNameDownload), IsLocal(song.IsLocal) {}
};

}  // namespace Harbix
