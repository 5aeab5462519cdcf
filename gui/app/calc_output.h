#pragma once
// What lumivia-calc prints for machines: the result rows of an ordinary run and the lines of
// a ranking, as CSV or as one JSON document with the same fields.
#include "app_state.h"
#include "design_run.h"
#include "max_spacing_answer.h"
#include "road_run.h"

#include <QTextStream>

#include <vector>

namespace lumivia {

enum class CalcFormat { Csv, Json };

// "ITable,Spacing,Direction,Lane,RTable,Lbar,Uo,Ul,UWLR,TI,Esl,Esr,Comply", a line per row;
// as JSON {"rows": [...]}, one object per row with those names (numbers as numbers, a value
// the row has none of as null).
void PrintResultRows(QTextStream& out, const std::vector<ResultRecord>& records, const JobState& job,
                     int countryMode, CalcFormat format);

// The summary by spacing of each I-table's rows (SpacingSummaryLines), without the report's
// bold marks; in a multi-file run each summary follows the line that names its file.
void PrintSpacingSummary(QTextStream& out, const std::vector<ResultRecord>& records);

// MaxSpacingCsvHeader and a line per luminaire, best first; as JSON {"ranking": [...]}.
void PrintRanking(QTextStream& out, const std::vector<LuminaireAnswer>& answers, const EnergyBasis& basis,
                  CalcFormat format);

// An EN 13201 road's spacings: RoadCsvHeader and a line per spacing; as JSON {"rows": [...]}.
void PrintRoadRows(QTextStream& out, const engine::en13201::Road& road,
                   const std::vector<engine::en13201::SpacingFigures>& figures, CalcFormat format);

// The road's largest compliant spacing: RoadSearchCsvHeader and its line; as JSON
// {"max_spacing": [...]}.
void PrintRoadAnswer(QTextStream& out, const engine::en13201::Road& road, const RoadSearchAnswer& answer,
                     CalcFormat format);

} // namespace lumivia
