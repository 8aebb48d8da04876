export default { name: 'missing_features', run: async () => { throw new Error('not yet'); } };
