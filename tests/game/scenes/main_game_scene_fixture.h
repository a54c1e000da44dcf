#pragma once
// A test of the main game scene's templates and builder: a private preference store, a fake song
// and no templates left over from other tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "game/content/json_reader.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/temp_dir.h"

namespace Harbix::Gildrun::testing {

class MainGameSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        ASSERT_FALSE(m_dir.path().empty());
        engine::PlayerPrefs::Open(m_dir / "prefs.sqlite");
        song = std::make_shared<FakeSong>();
        song->length = 4.0f;
        RunSong::Install(song);
        // Other tests may have put their own templates under these names.
        engine::Templates::Clear();
    }
    void TearDown() override {
        RunSong::Install(nullptr);
        JsonReader::SetSongDataSource(nullptr);
        engine::PlayerPrefs::Close();
        engine::ResetProcessStatics();
    }

    engine::World world;
    TempDir m_dir{"scene"};
    std::shared_ptr<FakeSong> song;
};

}  // namespace Harbix::Gildrun::testing
