// Runs the goeBURST npm package on a profile list (ST, then the loci, tab-separated, heading
// first) and writes its links as "ST<TAB>ST<TAB>distance". Arguments: the package folder, the
// profile list, the number of loci, the algorithm ("krustal" or "prim", as the package names them).
const [folder, file, loci, algorithm] = process.argv.slice(2);
const goeburst = require(require('path').join(folder, 'node_modules', 'goeburst'));
const lines = require('fs').readFileSync(file, 'utf8').split('\n').filter((l) => l.length > 0);
const profiles = [];
const ids = {};
lines.slice(1).forEach((line, i) => {
    const fields = line.split('\t');
    ids[i] = fields[0];
    profiles.push(fields.slice(1, 1 + Number(loci)).map(Number));
});
goeburst(profiles, ids, algorithm, (links) => {
    for (const link of links)
        process.stdout.write(link.source + '\t' + link.target + '\t' + link.value + '\n');
});
