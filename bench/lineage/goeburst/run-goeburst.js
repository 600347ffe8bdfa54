// Runs goeBURST on every ST of a profile table in the program's format (name, ST, alleles; TAB
// separated) and groups the STs at a group definition as BURST does: goeBURST builds the
// minimum spanning tree of all STs, and cutting its links that differ at more loci than the
// group definition allows leaves the BURST groups (connected STs sharing at least that many loci).
//
// usage: node run-goeburst.js PROFILES GROUP_DEFINITION
'use strict';
const fs = require('fs');
const goeBURST = require('goeburst');

const [, , path, levelText] = process.argv;
const level = Number(levelText);
const rows = fs.readFileSync(path, 'latin1').split(/\r\n|\n|\r/).filter((l) => l.trim() !== '');
const profiles = [];
const identifiers = {};
rows.forEach((row, i) => {
  const fields = row.split('\t');
  identifiers[i] = fields[1];
  profiles.push(fields.slice(2).map(Number));
});
const loci = profiles[0].length;

goeBURST(profiles, identifiers, 'prim', (links) => {
  const index = new Map(Object.entries(identifiers).map(([i, st]) => [st, Number(i)]));
  const parent = profiles.map((_, i) => i);
  const find = (i) => {
    while (parent[i] !== i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  };
  for (const link of links) {
    if (link.value <= loci - level) parent[find(index.get(link.source))] = find(index.get(link.target));
  }
  const sizes = new Map();
  profiles.forEach((_, i) => sizes.set(find(i), (sizes.get(find(i)) || 0) + 1));
  const groups = [...sizes.values()].filter((n) => n > 1);
  console.log(`STs ${profiles.length} groups ${groups.length} singletons ${profiles.length - groups.reduce((a, b) => a + b, 0)} largest ${Math.max(...groups)}`);
});
