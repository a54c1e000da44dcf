// Member names are the keys of the note files and of the song catalogue, in their order.
#include "game/rules/rules_json.h"

namespace Harbix {

GILDRUN_JSON_RECORD(Vector2Data, x, y)

GILDRUN_JSON_RECORD(NoteDataModel, NoteID, StartTime, EndTime, NoteType, StartAndEndRange,
                    NoteValue, NoteTypeIndex, IsHandEdited, DraggedPosition, typeOfLine, Value,
                    Step, GateTypes, MinAndMaxRange)

GILDRUN_JSON_RECORD(ItemPrice, Type, Value)

GILDRUN_JSON_RECORD(SongDataModel, SongName, DurationNote, eventList, ID, Name, SongNameDownload,
                    Author, Price, Tags, BackgroundID, IsLocal, ThemesID)

}  // namespace Harbix
