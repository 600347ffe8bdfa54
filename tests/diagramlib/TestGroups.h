#pragma once

#include <cstdint>
#include <string>

// Groups built to show one feature of the diagram each, as distance blocks (group number 1)
// computed from allelic profiles, so that each member's relation to the others can be read off.
namespace DiagramTest {

// The fixture file of three groups as the engine writes them (CR LF): 1 a founder with five
// SLVs, 2 a founder with two SLVs and two DLVs, 3 a group without founder.
std::string EngineFixturePath();

// Founder 30, SLVs 31 and 32, and two members 33 and 34 that are each two loci from 31 and
// three from the founder.
std::string TwoLocusSatellitesGroup();

// Founder 100 with eight SLVs 101..108 that each have two SLVs of their own (so eight secondary
// founders), and a DLV 131 of the founder with two SLVs 132 and 133 three loci from it.
std::string EightFoundersGroup();

// Founder 1; secondary founders 2 and 3 (SLVs of 1), 4 (an SLV of 2 only) and 5 (linked to
// none of them), each with two SLVs of its own.
std::string SecondaryFoundersGroup();

// Founder 1 with five secondary founders 2..6 that are its SLVs, and secondary founder 7 that
// is an SLV of the fifth (6) only.
std::string FarOuterFounderGroup();

// Founder 1; secondary founders 2 and 3 (SLVs of 1), 4 (an SLV of both 2 and 3) and 5..8
// (linked to none of them), each with two SLVs of its own.
std::string CrowdedFoundersGroup();

// Founder 1, SLVs 2 and 3, and member 4 four loci from each of them.
std::string UnreachableMemberGroup();

// count members in a tree: member i (ST i + 1) is one locus from member (i - 1) / 4, and the
// difference of two members is their distance in the tree. The founder is the root, ST 1.
std::string TreeGroup(std::int32_t group, std::size_t count);

// count members (STs 1..count) that all differ at three or more loci; the founder is ST 1.
// Built directly as text, as fast as large sizes need.
std::string DistantGroup(std::int32_t group, std::size_t count);

} // namespace DiagramTest
