/*
 * Builds, as source text, lists of integers and of points: each list is declared, its values are
 * written as array initialisers, and a generated loop appends them one by one.
 */
#include "Replay.h"

#include <functional>

namespace edition {
namespace {

// Values 3 and 7 give [] = { 3 , 7 }; which the caller puts right after the array's name.
template <class List, class Projection = std::identity>
std::string Initialiser(const List& list, Projection project = {})
{
    std::string values;
    for (const auto& item : list) values += Text(values.empty() ? "" : " , ", std::invoke(project, item));
    return "[] = { " + values + " };";
}

} // namespace

Replay& Replay::Declare(const char* name, const ZemRawCollint& indices)
{
    Line("ZemListOfInt ", name, ";");
    // An empty list stays declared but gets no array, because C++ rejects an array with an empty
    // initialiser.
    if (!IsOn() || indices.IsEmpty()) return *this;
    Line("int ind", name, Initialiser(indices));
    return Line("for(int i = 0; i < ", indices.Size(), "; i++) ", name, ".Append(ind", name, "[i]);");
}

Replay& Replay::DeclareBeforeArrays(const char* name, char prefix, const Points& points)
{
    return Line("ZemListValZemMathPoint2D ", name, ";").Arrays(prefix, points).FillLoop(name, prefix, points);
}

Replay& Replay::DeclareAfterArrays(const char* name, char prefix, const Points& points)
{
    return Arrays(prefix, points).Line("ZemListValZemMathPoint2D ", name, ";").FillLoop(name, prefix, points);
}

Replay& Replay::Arrays(char prefix, const Points& points)
{
    if (!IsOn() || points.IsEmpty()) return *this;
    Line("double ", prefix, 'x', Initialiser(points, &Point::x));
    Line("double ", prefix, 'y', Initialiser(points, &Point::y));
    return Line("ZemMathPoint2D Pt;");
}

Replay& Replay::FillLoop(const char* name, char prefix, const Points& points)
{
    // Must skip empty lists just as Arrays does, or the loop would use coordinate arrays and a Pt
    // that were not declared.
    if (points.IsEmpty()) return *this;
    Line("for(int i = 0; i < ", points.Size(), "; i++)").Line("{");
    Line("Pt.SetCoord(", prefix, "x[i],", prefix, "y[i]);");
    return Line(name, ".Append(Pt);").Line("}");
}

} // namespace edition
